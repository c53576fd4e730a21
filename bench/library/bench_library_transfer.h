#pragma once

// Part (c) of bench_library: export and import of a 5 MB transfer file
// against OpenSSL's AES plus libxml2's schema check (bench_library_transfer.cpp).
int benchTransfer();
