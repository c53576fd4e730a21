// A tool whose start throws, once a standard exception and once something
// else, turn about.
#include "toviTool.h"

#include <cstdio>
#include <stdexcept>

extern "C" int toviToolInfo(char* name, int nameSize, char* description, int descriptionSize, char* author,
                            int authorSize, int*)
{
    std::snprintf(name, std::size_t(nameSize), "Throwing tool");
    std::snprintf(description, std::size_t(descriptionSize), "Throws when started");
    std::snprintf(author, std::size_t(authorSize), "The tests");
    return 1;
}

extern "C" void toviToolStart()
{
    static int calls = 0;
    if (calls++ % 2 == 0)
        throw std::runtime_error("the tool broke");
    throw 7;
}
