#pragma once
// Run-time errors carry a number, a description and a source, as the program's
// error reporter expects them. Procedures that trap errors catch platform::Error
// (and std::exception) at their edge.
#include <QString>
#include <exception>
#include <string>

namespace platform {

// Error numbers the program tells apart.
inline constexpr qint32 kErrDbOpen = qint32(0x80040E4D);     // the user file cannot be opened where configured
inline constexpr qint32 kErrDbGeneric = qint32(0x80004005);  // a database statement failed
inline constexpr qint32 kErrDbInUse = 3045;                  // another program holds the file locked
inline constexpr qint32 kErrFileNotFound = 53;
inline constexpr qint32 kErrPathNotFound = 76;
inline constexpr qint32 kErrInvalidUse = 5;                  // invalid procedure call or argument
inline constexpr qint32 kErrTypeMismatch = 13;

class Error : public std::exception {
public:
    Error(qint32 number, QString description, QString source = QString())
        : number_(number), description_(std::move(description)), source_(std::move(source)),
          what_(description_.toStdString()) {}
    qint32 number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const QString& source() const noexcept { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    qint32 number_;
    QString description_;
    QString source_;
    std::string what_;
};

}  // namespace platform
