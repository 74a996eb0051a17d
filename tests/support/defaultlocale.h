#pragma once
// The default locale a test (or a row of one) asks for, and the one before back when it
// ends, also when a check fails on the way.
#include <QLocale>
#include <QString>

struct DefaultLocale {
    explicit DefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocale() { QLocale::setDefault(before); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;
    QLocale before;
};
