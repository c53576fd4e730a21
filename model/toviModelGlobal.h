#pragma once

// Symbols of toviModel are hidden unless marked with this macro.
#define TOVIMODEL_EXPORT __attribute__((visibility("default")))
