#pragma once
// Metric entries converted to the US customary units the program works in, and
// decimal inches written as fraction text. Every result is rounded half to even.
#include <QString>

// Kilopascal to psi, to one decimal.
double kPaToPSI(double value);
// Litres to US gallons, whole gallons.
double LitersToGallons(double value);
// Metres to feet, whole feet.
double MetersToFeet(double value);
// Metric tons to tons, whole tons.
double MetricTonsToTons(double value);
// Degrees Celsius to degrees Fahrenheit, whole degrees.
double CelsiusToFahrenHeit(double value);

// Decimal inches as fraction text with an inch mark from tblFractionConversion:
// 2.375 -> 2-3/8", 0.75 -> 0-3/4", 2 -> 2". A fraction the table does not hold leaves
// the dash: 2.3 -> 2-". The same in every locale. Errors are reported; the result is then "".
QString FractionConversion(double inches);
