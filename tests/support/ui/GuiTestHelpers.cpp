#include "support/ui/GuiTestHelpers.h"

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace tolvek::test {

namespace {

QString WithoutAmpersands(QString text) {
    text.remove(QLatin1Char('&'));
    return text;
}

}  // namespace

QWidget* ActiveModal() { return QApplication::activeModalWidget(); }

void WhenModalShown(std::function<void(QWidget* dialog)> action, int timeoutMs) {
    QPointer<QWidget> before = ActiveModal();
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, clock, action, timeoutMs] {
        QWidget* modal = ActiveModal();
        if (modal && modal != before.data() && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog appeared within " << timeoutMs << " ms";
        }
    });
    timer->start();
}

QAbstractButton* FindButton(QWidget* root, const QString& nameOrText) {
    if (!root) {
        ADD_FAILURE() << "no window to find button " << nameOrText.toStdString() << " in";
        return nullptr;
    }
    const QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons)
        if (b->objectName() == nameOrText) return b;
    const QString wanted = WithoutAmpersands(nameOrText);
    for (QAbstractButton* b : buttons)
        if (WithoutAmpersands(b->text()) == wanted) return b;
    ADD_FAILURE() << "no button " << nameOrText.toStdString();
    return nullptr;
}

bool ClickButton(QWidget* root, const QString& nameOrText) {
    QAbstractButton* b = FindButton(root, nameOrText);
    if (!b || !b->isEnabled()) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

bool ClickStandardButton(QWidget* root, QDialogButtonBox::StandardButton which) {
    for (QDialogButtonBox* box : root->findChildren<QDialogButtonBox*>())
        if (QAbstractButton* b = box->button(which)) {
            if (!b->isEnabled()) return false;
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    ADD_FAILURE() << "no standard button " << static_cast<int>(which);
    return false;
}

bool TypeInto(QWidget* root, const QString& objectName, const QString& text) {
    QWidget* w = root ? root->findChild<QWidget*>(objectName) : nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(text);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        combo->setCurrentText(text);
        return true;
    }
    ADD_FAILURE() << "no text box named " << objectName.toStdString();
    return false;
}

QAction* FindAction(QWidget* root, const QString& text) {
    const QString wanted = WithoutAmpersands(text);
    if (root) {
        for (QAction* a : root->findChildren<QAction*>())
            if (WithoutAmpersands(a->text()) == wanted) return a;
        for (QMenu* m : root->findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (WithoutAmpersands(a->text()) == wanted) return a;
    }
    ADD_FAILURE() << "no action " << text.toStdString();
    return nullptr;
}

bool SaveScreenshot(QWidget* widget, const QString& pngPath) {
    if (!widget) return false;
    return widget->grab().save(pngPath, "PNG");
}

namespace {

QString FocusName(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) return w->objectName();
    return QString();
}

}  // namespace

QStringList TabOrder(QWidget* start, int presses) {
    QWidget* window = start->window();
    start->setFocus(Qt::TabFocusReason);
    QStringList names{FocusName(window->focusWidget())};
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = window->focusWidget();
        if (!focus) break;
        QTest::keyClick(focus, Qt::Key_Tab);
        names << FocusName(window->focusWidget());
    }
    return names;
}

}  // namespace tolvek::test
