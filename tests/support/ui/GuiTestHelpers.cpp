#include "support/ui/GuiTestHelpers.h"

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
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

namespace {

// Modal widgets a WhenModalShown action has taken on: no other watcher closes them.
QSet<QWidget*>& Claimed() {
    static QSet<QWidget*> claimed;
    return claimed;
}

void CloseModal(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

QString Describe(QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += QStringLiteral(" \"") + widget->objectName() + QLatin1Char('"');
    if (!widget->windowTitle().isEmpty()) text += QStringLiteral(" titled \"") + widget->windowTitle() + QLatin1Char('"');
    return text;
}

// One WhenModalShown: waits for the dialog, runs the action on it, and then
// watches that no modal widget stays up unattended (the dialog itself after
// the action, a dialog it opened that nobody drives, or one that shows after
// the wait ran out). Such a widget would block its exec() until the whole test
// program is killed; it is closed with a test failure instead.
struct ModalWatcher : std::enable_shared_from_this<ModalWatcher> {
    std::function<void(QWidget*)> action;
    int timeoutMs = 0;
    QPointer<QWidget> before;
    const ::testing::TestInfo* test = nullptr;
    QTimer* timer = nullptr;
    QElapsedTimer waiting;
    bool timedOut = false;
    bool acting = false;
    QPointer<QWidget> shown;
    QWidget* claimed = nullptr;  // shown, also after it is gone
    QPointer<QWidget> stuck;  // the modal on top that nothing attends, since stuckClock
    QElapsedTimer stuckClock;
    bool finished = false;

    void finish() {
        if (finished) return;
        finished = true;
        Claimed().remove(claimed);
        timer->stop();
        timer->deleteLater();
    }

    // The action runs from an event of its own, so that the watch goes on
    // (a timer does not fire again while its own handler runs) and catches a
    // dialog the action opens and nobody drives.
    void act(QWidget* dialog) {
        acting = true;
        action(dialog);
        acting = false;
        if (!shown || !shown->isVisible()) finish();
    }

    void tick() {
        if (::testing::UnitTest::GetInstance()->current_test_info() != test) return finish();
        QWidget* top = ActiveModal();
        const bool topIsNew = top && top != before.data() && top->isVisible();
        if (!shown) {
            if (!timedOut && topIsNew && !Claimed().contains(top)) {
                shown = top;
                claimed = top;
                Claimed().insert(top);
                // A later widget may get the same address.
                QObject::connect(top, &QObject::destroyed, timer, [top] { Claimed().remove(top); });
                acting = true;
                QTimer::singleShot(0, timer, [self = shared_from_this(), top] { self->act(top); });
                return;
            }
            if (!timedOut && waiting.elapsed() > timeoutMs) {
                timedOut = true;
                ADD_FAILURE() << "no modal dialog appeared within " << timeoutMs << " ms";
            }
            if (!timedOut) return;
        } else if (!shown->isVisible()) {
            if (!acting) finish();
            return;
        }

        // Who is on top and attended by nobody?
        QWidget* unattended = nullptr;
        if (top && top->isVisible()) {
            if (top == shown.data())
                unattended = acting ? nullptr : top;
            else if (topIsNew && !Claimed().contains(top))
                unattended = top;
        }
        if (unattended != stuck.data()) {
            stuck = unattended;
            stuckClock.start();
            return;
        }
        if (unattended && stuckClock.elapsed() > timeoutMs) {
            ADD_FAILURE() << Describe(unattended).toStdString() << " stayed open for " << timeoutMs
                          << " ms with nothing to close it; closed so that the test goes on";
            stuck = nullptr;
            CloseModal(unattended);
            if (unattended == shown.data() || timedOut) finish();
        }
    }
};

}  // namespace

void WhenModalShown(std::function<void(QWidget* dialog)> action, int timeoutMs) {
    auto watcher = std::make_shared<ModalWatcher>();
    watcher->action = std::move(action);
    watcher->timeoutMs = timeoutMs;
    watcher->before = ActiveModal();
    watcher->test = ::testing::UnitTest::GetInstance()->current_test_info();
    watcher->timer = new QTimer(qApp);
    watcher->waiting.start();
    watcher->timer->setInterval(10);
    QObject::connect(watcher->timer, &QTimer::timeout, watcher->timer, [watcher] { watcher->tick(); });
    watcher->timer->start();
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

QString BoxText(QWidget* root, const QString& objectName) {
    QWidget* w = root ? root->findChild<QWidget*>(objectName) : nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* area = qobject_cast<QPlainTextEdit*>(w)) return area->toPlainText();
    ADD_FAILURE() << "no text box named " << objectName.toStdString();
    return {};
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

QStringList TabChain(QWidget* first) {
    QStringList names;
    if (!first) {
        ADD_FAILURE() << "no control to start the Tab order at";
        return names;
    }
    // The name a test knows a control by: its own, or that of the nearest named
    // parent (the edit field inside an editable drop-down list).
    auto nameOf = [](QWidget* w) {
        while (w && w->objectName().isEmpty()) w = w->parentWidget();
        return w ? w->objectName() : QStringLiteral("(unnamed)");
    };
    QWidget* window = first->window();
    first->setFocus(Qt::TabFocusReason);
    QWidget* start = window->focusWidget();
    if (!start) {
        ADD_FAILURE() << "the window gives no control the focus";
        return names;
    }
    names << nameOf(start);
    for (int step = 0; step < 500; ++step) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QWidget* now = window->focusWidget();
        if (!now || now == start) return names;
        names << nameOf(now);
    }
    ADD_FAILURE() << "Tab never came back to " << names.first().toStdString();
    return names;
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
