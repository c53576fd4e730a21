/* A tool for the loader's tests, written in C against toviTool.h. What it
 * does is chosen when it is built:
 *   TOOL_NAME, TOOL_DESCRIPTION, TOOL_AUTHOR  its texts
 *   TOOL_DECLINE     the info call writes a name but returns 0
 *   TOOL_NO_INFO     only toviToolStart is exported
 *   TOOL_FILL        every buffer is filled to its end with no terminator
 *   TOOL_UNRESOLVED  the start entry calls a function nothing provides
 * Each start adds one to a counter that the tests read from the environment
 * variable named after the tool's file ("TOVI_TOOL_RUNS"). */
#include "toviTool.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef TOOL_NAME
#define TOOL_NAME "Test tool"
#endif
#ifndef TOOL_DESCRIPTION
#define TOOL_DESCRIPTION "A tool of the tests"
#endif
#ifndef TOOL_AUTHOR
#define TOOL_AUTHOR "The tests"
#endif

#ifdef TOOL_UNRESOLVED
void toviNothingProvidesThis(void);
#endif

#ifndef TOOL_NO_INFO
static void fill(char* buffer, int size, const char* text)
{
#ifdef TOOL_FILL
    /* Repeat the text to the very end, terminator overwritten. */
    size_t length = strlen(text);
    for (int i = 0; i < size; ++i)
        buffer[i] = text[(size_t)i % length];
#else
    snprintf(buffer, (size_t)size, "%s", text);
#endif
}

int toviToolInfo(char* name, int nameSize, char* description, int descriptionSize, char* author, int authorSize,
                 int* reserved)
{
    fill(name, nameSize, TOOL_NAME);
    fill(description, descriptionSize, TOOL_DESCRIPTION);
    fill(author, authorSize, TOOL_AUTHOR);
    *reserved = 42;
#ifdef TOOL_DECLINE
    return 0;
#else
    return 1;
#endif
}
#endif

void toviToolStart(void)
{
#ifdef TOOL_UNRESOLVED
    toviNothingProvidesThis();
#endif
    const char* runs = getenv("TOVI_TOOL_RUNS");
    char next[32];
    snprintf(next, sizeof next, "%d", runs ? atoi(runs) + 1 : 1);
    setenv("TOVI_TOOL_RUNS", next, 1);
}
