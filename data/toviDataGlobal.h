#pragma once

// Symbols of toviData are hidden unless marked with this macro.
#define TOVIDATA_EXPORT __attribute__((visibility("default")))
