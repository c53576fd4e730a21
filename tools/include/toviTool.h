/* toviTool.h: what a tool library gives the program.
 *
 * A tool is a shared library ("name.so") in the program's tools folder that
 * exports the two functions below with C linkage. The program loads every
 * such library once at start, with all symbols resolved at load (a library
 * that needs a symbol nothing provides is refused), and never unloads an
 * accepted one, so a window the tool opens may outlive the call that opened
 * it. Texts are UTF-8. The program passes no data to a tool and takes none
 * back besides the three describing texts.
 *
 * Compiles as C and as C++.
 */
#ifndef TOVITOOL_H
#define TOVITOOL_H

#if defined(__GNUC__) || defined(__clang__)
#define TOVITOOL_EXPORT __attribute__((visibility("default")))
#else
#define TOVITOOL_EXPORT
#endif

/* The sizes, in bytes with the terminating zero, of the buffers the program
 * passes to toviToolInfo. */
#define TOVITOOL_NAME_SIZE 255
#define TOVITOOL_DESCRIPTION_SIZE 512
#define TOVITOOL_AUTHOR_SIZE 255

#ifdef __cplusplus
extern "C"
{
#endif

    /* Describes the tool. Fill name (the menu text), description (a tooltip)
     * and author with zero-terminated UTF-8 texts of at most the given sizes,
     * terminator included, and return non-zero. Return 0 to decline: the
     * library is then unloaded and not listed. An empty name declines too.
     * *reserved is 0 on entry; the program does not read it. The program
     * terminates each buffer itself, so a text that fills its buffer is cut. */
    TOVITOOL_EXPORT int toviToolInfo(char* name, int nameSize, char* description, int descriptionSize,
                                     char* author, int authorSize, int* reserved);

    /* Starts the tool, in the program's process and user-interface thread,
     * when the user chooses it. A tool that shows a window shows it modally or
     * keeps it itself (it may outlive this call). A C++ exception thrown out of
     * here is caught: the program says the tool could not be loaded and goes on. */
    TOVITOOL_EXPORT void toviToolStart(void);

#ifdef __cplusplus
}
#endif

#endif /* TOVITOOL_H */
