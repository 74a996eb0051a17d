/*
 * Compares the lengths first, then each UTF-16 unit with only A to Z folded, so "Job7" and "jOB7"
 * are one key.
 */
#include "shell/filekeys.h"

namespace {
char16_t foldAsciiUpper(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}
}  // namespace

bool sameKey(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldAsciiUpper(a[i].unicode()) != foldAsciiUpper(b[i].unicode())) return false;
    return true;
}
