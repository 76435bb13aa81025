#include "e2e_print.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "../win/win_test_support.h"

namespace e2e {

std::string PdfFolder() {
    const char* folder = std::getenv("SPAN_PDF_DIR");
    return folder ? folder : "";
}

std::vector<std::string> PdfsIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*.pdf").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do names.push_back(data.cFileName);
    while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

std::string WaitForNewPdf(const std::string& folder, const std::vector<std::string>& before) {
    for (int i = 0; i < 150; ++i) {
        for (const auto& name : PdfsIn(folder))
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                Sleep(800);  // the queue finishes writing
                return folder + "\\" + name;
            }
        Sleep(200);
    }
    return {};
}

int PdfPages(const std::string& pdf) {
    const std::string bytes = wintest::ReadFileBytes(pdf);
    int pages = 0;
    for (const char* mark : {"/Type /Page", "/Type/Page"}) {
        const std::string m = mark;
        for (size_t at = bytes.find(m); at != std::string::npos; at = bytes.find(m, at + 1))
            if (bytes.compare(at, m.size() + 1, m + "s") != 0) ++pages;
        if (pages) break;
    }
    return pages;
}

namespace {

// A Linux path for a path of this Windows process.
std::string unixName(const std::string& windows) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    std::wstring w(windows.begin(), windows.end());
    std::string result;
    if (char* u = toUnix ? toUnix(w.c_str()) : nullptr) {
        result = u;
        HeapFree(GetProcessHeap(), 0, u);
    }
    return result;
}

// Runs a Linux program that writes the file out and gives its bytes once they have
// settled (a Linux process cannot be waited for from here); empty when none came.
std::string runForOutput(const char* program, std::string commandLine, const std::string& out) {
    DeleteFileA(out.c_str());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return {};
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
        Sleep(200);
        const std::string now = wintest::ReadFileBytes(out);
        if (now != "<missing>" && !now.empty() && now == bytes) break;
        bytes = now == "<missing>" ? std::string() : now;
    }
    DeleteFileA(out.c_str());
    return bytes;
}

std::string tempFile(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + name;
}

}  // namespace

std::string PdfText(const std::string& pdf) {
    const std::string out = tempFile("printed.txt");
    const std::string text = runForOutput("Z:\\usr\\bin\\pdftotext",
                                          "pdftotext -layout " + unixName(pdf) + " " + unixName(out), out);
    return text.empty() ? "<pdftotext gave nothing>" : text;
}

PageImage PdfPageImage(const std::string& pdf, int dpi) {
    PageImage image;
    // Ghostscript draws an image of the page pixel for pixel where the scales agree
    // (poppler smooths it), with no smoothing of text or lines.
    const std::string out = tempFile("printed-page.ppm");
    const std::string ppm = runForOutput("Z:\\usr\\bin\\gs",
                                         "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=ppmraw -dTextAlphaBits=1 "
                                         "-dGraphicsAlphaBits=1 -dFirstPage=1 -dLastPage=1 -r" +
                                             std::to_string(dpi) + " -sOutputFile=" + unixName(out) + " " +
                                             unixName(pdf),
                                         out);
    image.problem = ppm.empty() ? "Ghostscript wrote no page" : "";
    // P6, width, height, 255 (with comments between), then RGB triples.
    size_t at = 0;
    auto field = [&]() {
        for (;;) {  // blanks and comment lines (Ghostscript names itself in one)
            while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
            if (at >= ppm.size() || ppm[at] != '#') break;
            while (at < ppm.size() && ppm[at] != '\n') ++at;
        }
        const size_t start = at;
        while (at < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
        return ppm.substr(start, at - start);
    };
    if (field() != "P6") {
        image.problem += " (no P6 picture: " + std::to_string(ppm.size()) + " bytes)";
        return image;
    }
    const int w = std::atoi(field().c_str()), h = std::atoi(field().c_str());
    const std::string depth = field();
    ++at;
    if (depth != "255" || w <= 0 || h <= 0 || ppm.size() < at + static_cast<size_t>(w) * h * 3) {
        image.problem = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + ", depth " + depth + ", " +
                        std::to_string(ppm.size()) + " bytes";
        return image;
    }
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(ppm.data()) + at + 3 * i;
        image.pixels[i] = RGB(p[0], p[1], p[2]);
    }
    return image;
}

}  // namespace e2e
