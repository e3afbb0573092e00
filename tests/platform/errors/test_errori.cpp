/*
 * Checks that ErroreIO keeps the code it is built with and turns each known runtime code into its
 * fixed text, and any other code into "I/O error" and the number.
 */
#include "platform/errors/errori.h"

#include <gtest/gtest.h>

TEST(ErroreIO, RuntimeMessages)
{
    const struct { int codice; const char* testo; } casi[] = {
        {2, "File not found"},       {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"},   {100, "Read beyond end of file"},
        {101, "Disk full"},          {106, "Invalid numeric input"}, {32, "I/O error 32"},
    };
    for (const auto& c : casi) {
        platform::ErroreIO e(c.codice);
        EXPECT_EQ(e.codice(), c.codice);
        EXPECT_STREQ(e.what(), c.testo);
    }
}
