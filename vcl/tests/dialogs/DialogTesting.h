#pragma once

// What the dialog tests share: a paper's place in the list of papers, and a picture of a shown
// dialog saved for a person to look at.

#include "core/foundation/Papers.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

namespace kvt::test {

// The place of the paper named aName in the list of papers; -1 when there is none.
inline int PaperIndex(const char* aName) {
    return int(PaperNames().indexOf(QString::fromLatin1(aName)));
}

// Shows aForm (at aSize when given), saves its picture as aName.png in the screenshots folder
// and hides it again.
inline void Shot(QDialog& aForm, const QString& aName, QSize aSize = QSize()) {
    if (aSize.isValid()) aForm.resize(aSize);
    aForm.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    const QImage image = aForm.grab().toImage();
    EXPECT_FALSE(image.isNull()) << aName.toStdString();
    EXPECT_TRUE(
        image.save(QStringLiteral(VELLORA_SCREENSHOTS "/") + aName + QStringLiteral(".png")))
        << aName.toStdString();
    aForm.hide();
}

} // namespace kvt::test
