/*
 * Returns the process's one login object, built on the first call by a function-local static.
 */
#include "toviGetLoginObject.h"

CToviLogin* toviGetLoginObject()
{
    static const std::unique_ptr<CToviLogin> login(new CToviLogin);
    return login.get();
}
