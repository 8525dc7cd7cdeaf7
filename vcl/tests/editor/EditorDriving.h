#pragma once

// An editor on a real document, shown, driven through Qt Test the way a user drives it: clicks,
// moves and drags at the pixels of base points, the surface's own rendering, screenshots.

#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "draw/document/Shared.h"
#include "vcl/editor/Editor.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {

class EditorDriving : public ::testing::Test {
protected:
    EditorDriving() {
        doc.Measure()->SetLabelSizeMM(100, 80);
        ed.resize(800, 600);
        ed.SetLabel(&doc);
        ed.show();
        doc.SetAction(eaSelection);
    }
    ~EditorDriving() override {
        ed.SetLabel(nullptr);
        TAct::ClearState();
    }
    TVLRBackEditor* Surface() { return ed.Surface(); }
    QPoint Px(int64_t x, int64_t y) {
        const TEditorGeometry& g = ed.Geometry();
        return {g.ScreenMMX(x), g.ScreenMMY(y)};
    }
    int64_t Bx(QPoint p) { return ed.Geometry().BaseMMX(p.x()); }
    int64_t By(QPoint p) { return ed.Geometry().BaseMMY(p.y()); }
    void Click(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(Surface(), Qt::LeftButton, m, p);
    }
    void Move(QPoint p, Qt::MouseButtons b = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, p, Surface()->mapToGlobal(p), Qt::NoButton, b, {});
        QApplication::sendEvent(Surface(), &e);
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(Surface(), Qt::LeftButton, {}, from);
        Move(from + (to - from) / 2, Qt::LeftButton);
        Move(to, Qt::LeftButton);
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, to);
    }
    QImage Render() {
        QImage image(Surface()->size(), QImage::Format_ARGB32);
        Surface()->Render(image);
        return image;
    }
    void Save(const QImage& aImage, const QString& aName) {
        QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
        aImage.save(QStringLiteral(VELLORA_SCREENSHOTS "/") + aName);
    }

    TVLRShared doc;
    TVLREditor ed;
};

} // namespace kvt::test
