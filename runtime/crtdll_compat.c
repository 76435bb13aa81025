/* The programs link against crtdll.dll, the C runtime that every Windows 95 and NT
 * system has (msvcrt.dll came later to Windows 95). The static C++ runtime asks for
 * three names that crtdll.dll does not export under these names; they are given
 * here. Nothing of the programs calls them: the C++ runtime's random_device refers to
 * them, and no program uses random_device. */
#include <errno.h>
#include <io.h>

int close(int fd) { return _close(fd); }

int read(int fd, void* buffer, unsigned int count) { return _read(fd, buffer, count); }

/* crtdll.dll has no rand_s: report it as unsupported, as msvcrt.dll does on a system
 * without the function. */
static int unsupported_rand_s(unsigned int* value) {
    (void)value;
    return EINVAL;
}

/* The C++ runtime calls rand_s through an import pointer. */
int (*_imp__rand_s)(unsigned int*) = unsupported_rand_s;
