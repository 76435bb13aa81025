#include "winui/Files.h"

#include "winui/Error.h"
#include "winui/SystemFunctions.h"
#include "winui/core/FolderPath.h"

namespace winui {

bool FileExists(const std::string& name) {
    const DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadWholeFile(const std::string& name) {
    FileHandle file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) ThrowLastError();
    LARGE_INTEGER size{};
    if (!sysdll::GetFileSizeEx(file.get(), &size)) ThrowLastError();
    if (size.QuadPart > 0x7FFFFFFF) throw WinError(ERROR_FILE_TOO_LARGE);
    std::string content(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < content.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(content.size() - done);
        if (!ReadFile(file.get(), &content[done], want, &got, nullptr)) ThrowLastError();
        if (got == 0) break;  // the file became shorter while we read
        done += got;
    }
    content.resize(done);
    return content;
}

void ReplaceFileContent(const std::string& name, const std::string& content) {
    ReplaceFileWith(name, [&](PieceWriter& out) {
        for (size_t done = 0; done < content.size(); done += 1 << 20)
            out.put(content.data() + done, std::min<size_t>(content.size() - done, 1 << 20));
        out.finish();
    });
}

void ReplaceFileWith(const std::string& name, const std::function<void(PieceWriter& out)>& produce) {
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        throw WinError(ERROR_ACCESS_DENIED);

    // No longer than the name itself: a name near the system's length limit still
    // gets its new content. One left by a write that was cut short is replaced.
    const std::string temporary = TemporaryNameFor(name);
    if (temporary.empty()) throw WinError(ERROR_INVALID_NAME);
    {
        FileHandle file(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) ThrowLastError();
        try {
            PieceWriter out([&](const char* data, size_t size) {
                size_t done = 0;
                while (done < size) {
                    DWORD written = 0;
                    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1 << 20));
                    if (!WriteFile(file.get(), data + done, chunk, &written, nullptr) || written != chunk) {
                        const DWORD failure = GetLastError();
                        throw WinError(failure ? failure : ERROR_DISK_FULL);
                    }
                    done += written;
                }
            }, 1 << 20);
            produce(out);
            out.finish();
            if (!FlushFileBuffers(file.get())) ThrowLastError();
        } catch (...) {
            file.close();
            DeleteFileA(temporary.c_str());
            throw;
        }
    }
    if (!sysdll::MoveFileReplacing(temporary.c_str(), name.c_str())) {
        const DWORD failure = GetLastError();
        DeleteFileA(temporary.c_str());
        throw WinError(failure);
    }
}

void RemoveLeftoverOf(const std::string& name) {
    const std::string temporary = TemporaryNameFor(name);
    // A write in progress keeps its file open, and the deletion then fails.
    if (!temporary.empty() && FileExists(temporary)) DeleteFileA(temporary.c_str());
}

bool SameFile(const std::string& a, const std::string& b) {
    auto identity = [](const std::string& name, BY_HANDLE_FILE_INFORMATION& info) {
        FileHandle file(CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.valid() && GetFileInformationByHandle(file.get(), &info);
    };
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    if (!identity(a, x) || !identity(b, y)) return false;
    return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace winui
