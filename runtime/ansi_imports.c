/* Windows 95 exports most wide-character functions of kernel32.dll only as stubs that
 * fail. The static GCC runtime calls three of them: GetModuleHandleW and LoadLibraryW
 * (to find a shared libgcc DLL, which a static program never has) and CreateSemaphoreW
 * (for its mutexes, with no name). Their import pointers are defined here, to functions
 * that call the ANSI forms, which every Windows has; so the programs import no
 * wide-character function at all and behave alike on every system. */
#include <windows.h>

/* A module or library name converted to the ANSI code page; false when it does not fit. */
static BOOL to_ansi(const WCHAR* wide, char* ansi, int size) {
    return WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, size, NULL, NULL) != 0;
}

static HMODULE WINAPI ansi_GetModuleHandleW(const WCHAR* name) {
    char ansi[MAX_PATH];
    if (!name) return GetModuleHandleA(NULL);
    if (!to_ansi(name, ansi, sizeof ansi)) return NULL;
    return GetModuleHandleA(ansi);
}

static HMODULE WINAPI ansi_LoadLibraryW(const WCHAR* name) {
    char ansi[MAX_PATH];
    if (!name || !to_ansi(name, ansi, sizeof ansi)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    return LoadLibraryA(ansi);
}

static HANDLE WINAPI ansi_CreateSemaphoreW(SECURITY_ATTRIBUTES* security, LONG initial, LONG maximum,
                                           const WCHAR* name) {
    char ansi[MAX_PATH];
    if (!name) return CreateSemaphoreA(security, initial, maximum, NULL);
    if (!to_ansi(name, ansi, sizeof ansi)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    return CreateSemaphoreA(security, initial, maximum, ansi);
}

/* The names under which the compiler's dllimport calls find the import pointers. */
HMODULE(WINAPI* _imp__GetModuleHandleW)(const WCHAR*) __asm__("__imp__GetModuleHandleW@4") = ansi_GetModuleHandleW;
HMODULE(WINAPI* _imp__LoadLibraryW)(const WCHAR*) __asm__("__imp__LoadLibraryW@4") = ansi_LoadLibraryW;
HANDLE(WINAPI* _imp__CreateSemaphoreW)(SECURITY_ATTRIBUTES*, LONG, LONG, const WCHAR*)
    __asm__("__imp__CreateSemaphoreW@16") = ansi_CreateSemaphoreW;
