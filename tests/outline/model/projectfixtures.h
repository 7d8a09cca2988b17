// Shared helpers of the project file tests: byte builders for hand-made records, a fixture outline and
// comparisons of what was read back with what was written.
#pragma once

#include "outline/model/document.h"

#include <cstdint>
#include <string>

// Little-endian pieces of the stored forms.
std::string ProjectBytesU32(uint32_t value);
std::string ProjectBytesString(const std::string& utf8);
// Typed records: type name, name, value (a long takes eight bytes).
std::string ProjectTypedString(const std::string& name, const std::string& value);
std::string ProjectTypedLong(const std::string& name, int64_t value);
std::string ProjectTypedBool(const std::string& name, bool value);
std::string ProjectTypedEnd();
// Binary records: name, type code, value.
std::string ProjectBinaryString(const std::string& name, const std::string& value);
std::string ProjectBinaryLong(const std::string& name, int32_t value);
std::string ProjectBinaryBool(const std::string& name, bool value);
std::string ProjectBinaryEnd();

// Two sheets: the first with two levels (columns with ranges, tracks, cards with notes, a picture, links,
// tags and players, a focus card), the second with one level and one card.
void BuildProjectFixture(qmPlotweaveDocument& document);

// Compares sheets, levels, tracks, columns and cards (ids included) field by field through gtest.
void ExpectSameSheets(const qmPlotweaveDocument& expected, const qmPlotweaveDocument& actual);
void ExpectSameCard(const qmPlotweaveCard& expected, const qmPlotweaveCard& actual);
