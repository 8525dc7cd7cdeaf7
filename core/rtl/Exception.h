#pragma once

#include <QString>
#include <exception>
#include <string>

namespace kvt {

// Base of every error the library raises. Carries the user-visible message as a QString and
// keeps a UTF-8 copy for what().
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : fMessage(std::move(message)), fUtf8(fMessage.toStdString()) {}

    const QString& Message() const noexcept { return fMessage; }
    const char* what() const noexcept override { return fUtf8.c_str(); }

private:
    QString fMessage;
    std::string fUtf8;
};

// The message of a caught error: the library's own text, what() of a standard exception, or
// "Unknown error" for anything else.
inline QString ExceptionText(const std::exception_ptr& aError) {
    try {
        std::rethrow_exception(aError);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Text that does not convert to the number or value asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A binary or JSON record that cannot be read: truncated, inconsistent or of the wrong form.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A record that cannot be written: the device refused the bytes or stopped short.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

} // namespace kvt
