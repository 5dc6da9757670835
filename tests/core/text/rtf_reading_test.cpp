/*
 * Checks two RTF readers against tables of inputs and expected results. isDocument must accept
 * leading and trailing line breaks and escaped braces, but reject empty input, plain text and
 * braces that do not balance. visibleText must keep only the characters a reader would see. Every
 * row is run, and a failure prints the input it came from.
 */
#include "core/text/rtf_reading.h"

#include <gtest/gtest.h>

TEST(RtfReading, WhatCountsAsAnRtfDocument)
{
    const struct {
        QByteArray bytes;
        bool document;
    } cases[] = {
        {"{\\rtf1\\ansi x\\par}", true},
        {"\r\n  {\\rtf1 x}\r\n", true},
        {"{\\rtf1 \\{ escaped \\} braces \\\\}", true},
        {"{\\rtf1 {\\*\\bkmkstart a}{\\pict\\bin4 }}{{x}}", true},  // braces in binary data do not count
        {"", false},
        {"#firma# plain text", false},
        {QByteArray::fromHex("d0cf11e0a1b11ae1000000"), false},  // a word-processor document of another kind
        {"{\\rtf1 {\\b x}", false},                                  // a group never closes
        {"{\\rtf1 x}}{", false},                                     // closes what did not open
        {"{\\rtf1 x\\}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtf::isDocument(c.bytes), c.document) << c.bytes.toStdString();
}

TEST(RtfReading, VisibleTextLeavesOutMarkupAndHiddenGroups)
{
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}#i{\\b o}#\\par}", "#io#\n"},
        {"{\\rtf1 #ih\\b0 dat#\\tab end}", "#ihdat#\tend"},
        {"{\\rtf1 {\\*\\generator Writer;}\\'c8\\'e2\\u1040?\\\\\\{\\}}", "Ив\u0410\\{}"},
        {"{\\rtf1{\\info{\\title #io#}}\r\n#f\r\nirma#}", "#firma#"},
        {"{\\rtf1\\uc2 \\u1041\\'3f\\'3fx}", "\u0411x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtf::visibleText(c.rtf), c.text) << c.rtf.toStdString();
}
