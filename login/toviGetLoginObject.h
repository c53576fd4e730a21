#pragma once

// The process's one login object, made when first asked (attaching the
// process to the login session) and destroyed at exit (detaching it). Ask for
// it first from the main thread.
#include "CToviLogin.h"
