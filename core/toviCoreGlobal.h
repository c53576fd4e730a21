#pragma once

// Symbols of toviCore are hidden unless marked with this macro.
#define TOVICORE_EXPORT __attribute__((visibility("default")))
