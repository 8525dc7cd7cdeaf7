#pragma once

// Sets the process-wide default locale for the guard's lifetime.

#include <QLocale>

namespace kvt::test {

class TLocaleGuard {
public:
    explicit TLocaleGuard(const QLocale& aLocale) : fOld(QLocale()) {
        QLocale::setDefault(aLocale);
    }
    ~TLocaleGuard() { QLocale::setDefault(fOld); }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;

private:
    QLocale fOld;
};

} // namespace kvt::test
