// The PDF print queue of the tests: the files it writes and what they hold.
#pragma once
#include <string>
#include <vector>

namespace e2e {

// The queue's output folder (from SPAN_PDF_DIR), empty when no queue is set up.
std::string PdfFolder();
std::vector<std::string> PdfsIn(const std::string& folder);
// The first PDF of the folder that is not among those before, once written; empty after
// the timeout.
std::string WaitForNewPdf(const std::string& folder, const std::vector<std::string>& before);
// Pages of a PDF, counted from its page objects.
int PdfPages(const std::string& pdf);
// The text of a PDF as the system's pdftotext reads it.
std::string PdfText(const std::string& pdf);

// A page as pixels (COLORREF), top row first; empty when it could not be rendered.
struct PageImage {
    int width = 0, height = 0;
    std::vector<unsigned long> pixels;
    std::string problem;  // why there is no page
    unsigned long at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// The first page of a PDF rendered by the system's Ghostscript at dpi dots per inch.
PageImage PdfPageImage(const std::string& pdf, int dpi);

}  // namespace e2e
