// The one conversion of a row's text into a number.
#pragma once

#include <QString>
#include <cstdint>

// Blanks, tabs and line feeds anywhere are ignored; then an optional sign,
// digits and an optional "." with further digits are read up to the first
// other character. A text without a leading number gives 0.
double ParseLeadingNumber(const QString& text);

// Nearest whole number, halves to the even neighbour.
std::int64_t RoundHalfEven(double value);

// Nearest whole number of a row's text (ParseLeadingNumber, then RoundHalfEven).
inline std::int64_t ParseWholeNumber(const QString& text) {
  return RoundHalfEven(ParseLeadingNumber(text));
}

// Largest whole number not above the row's number.
std::int64_t ParseFloorNumber(const QString& text);

// Decimal text of a whole number, without a leading blank ("0", "-1", "15").
inline QString NumberText(std::int64_t n) { return QString::number(n); }
