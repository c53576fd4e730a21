#pragma once

// Symbols of toviLoginUi are hidden unless marked with this macro.
#define TOVILOGINUI_EXPORT __attribute__((visibility("default")))
