#pragma once
// The whole content of a SQLite file as text: its layout version, then every table in
// name order with its rows in rowid order, each value with its type. Two dumps compare
// equal exactly when a step left the file's data as it was.
#include <QString>

QString dumpDatabase(const QString& file);
