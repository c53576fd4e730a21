#pragma once

// Symbols of toviLogin are hidden unless marked with this macro.
#define TOVILOGIN_EXPORT __attribute__((visibility("default")))
