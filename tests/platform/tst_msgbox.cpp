// Tests of the message and input boxes: layouts, answers, the responder and the real box in French.
#include "TestMain.h"
#include "platform/DialogResponder.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"
#include "platform/Translations.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
using B = QMessageBox::StandardButton;
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TstMsgBox : public QObject {
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<B>("defaultButton");
        QTest::addColumn<B>("escapeButton");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<int>("dismissAnswer");
        QTest::newRow("OK only") << int(vbOKOnly) << int(B::Ok) << B::Ok << B::Ok << QMessageBox::NoIcon << int(vbOK);
        QTest::newRow("OK only, default 2 absent")
            << int(vbOKOnly | vbDefaultButton2) << int(B::Ok) << B::Ok << B::Ok << QMessageBox::NoIcon << int(vbOK);
        QTest::newRow("OK Cancel") << int(vbOKCancel) << int(B::Ok | B::Cancel) << B::Ok << B::Cancel
                                   << QMessageBox::NoIcon << int(vbCancel);
        QTest::newRow("Yes No information") << int(vbYesNo | vbInformation) << int(B::Yes | B::No) << B::Yes
                                            << B::NoButton << QMessageBox::Information << int(vbYes);
        QTest::newRow("Yes No default 2 question") << int(vbYesNo | vbQuestion | vbDefaultButton2)
                                                   << int(B::Yes | B::No) << B::No << B::NoButton
                                                   << QMessageBox::Question << int(vbNo);
        QTest::newRow("Yes No Cancel default 3 exclamation")
            << int(vbYesNoCancel | vbExclamation | vbDefaultButton3) << int(B::Yes | B::No | B::Cancel) << B::Cancel
            << B::Cancel << QMessageBox::Warning << int(vbCancel);
        QTest::newRow("Abort Retry Ignore critical")
            << int(vbAbortRetryIgnore | vbCritical | vbDefaultButton2) << int(B::Abort | B::Retry | B::Ignore)
            << B::Retry << B::NoButton << QMessageBox::Critical << int(vbRetry);
        QTest::newRow("Retry Cancel") << int(vbRetryCancel) << int(B::Retry | B::Cancel) << B::Retry << B::Cancel
                                      << QMessageBox::NoIcon << int(vbCancel);
    }
    void layout()
    {
        QFETCH(int, style);
        QFETCH(int, buttons);
        QFETCH(B, defaultButton);
        QFETCH(B, escapeButton);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(int, dismissAnswer);
        const MsgBoxLayout l = msgBoxLayout(style);
        QCOMPARE(int(l.buttons), buttons);
        QCOMPARE(l.defaultButton, defaultButton);
        QCOMPARE(l.escapeButton, escapeButton);
        QCOMPARE(l.icon, icon);
        QCOMPARE(msgBoxDismissAnswer(style), dismissAnswer);
    }

    void answers_data()
    {
        QTest::addColumn<B>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << B::Ok << 1;
        QTest::newRow("Cancel") << B::Cancel << 2;
        QTest::newRow("Abort") << B::Abort << 3;
        QTest::newRow("Retry") << B::Retry << 4;
        QTest::newRow("Ignore") << B::Ignore << 5;
        QTest::newRow("Yes") << B::Yes << 6;
        QTest::newRow("No") << B::No << 7;
        QTest::newRow("none") << B::NoButton << 0;
    }
    void answers()
    {
        QFETCH(B, button);
        QFETCH(int, answer);
        QCOMPARE(msgBoxAnswer(button), answer);
    }

    void msgBoxThroughResponder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QVariant>("reply");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<int>("answer");
        QTest::newRow("no title") << QString() << QVariant(int(vbNo)) << u"Qorv"_qs << int(vbNo);
        QTest::newRow("own title") << u"Effacer un profil"_qs << QVariant(int(vbYes)) << u"Effacer un profil"_qs
                                   << int(vbYes);
        QTest::newRow("no reply: dismissed") << QString() << QVariant() << u"Qorv"_qs << int(vbCancel);
    }
    void msgBoxThroughResponder()
    {
        QFETCH(QString, title);
        QFETCH(QVariant, reply);
        QFETCH(QString, shownTitle);
        QFETCH(int, answer);
        ScopedDialogResponder responder({reply});
        const int style = vbYesNoCancel | vbInformation;
        QCOMPARE(MsgBox(u"Etes-vous s\u00fbr ?"_qs, style, title), answer);
        QCOMPARE(responder.calls().size(), 1);
        const DialogCall &call = responder.calls().first();
        QCOMPARE(call.kind, u"MsgBox"_qs);
        QCOMPARE(call.text, u"Etes-vous s\u00fbr ?"_qs);
        QCOMPARE(call.title, shownTitle);
        QCOMPARE(call.style, style);
    }

    void inputBoxThroughResponder_data()
    {
        QTest::addColumn<QVariant>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("typed") << QVariant(u"dupont"_qs) << u"dupont"_qs;
        QTest::newRow("empty") << QVariant(QString()) << QString();
        QTest::newRow("cancel") << QVariant() << QString();
    }
    void inputBoxThroughResponder()
    {
        QFETCH(QVariant, reply);
        QFETCH(QString, result);
        ScopedDialogResponder responder({reply});
        QCOMPARE(InputBox(u"Nom de la section"_qs, QString(), u"[Nouvelle]"_qs), result);
        QCOMPARE(responder.calls().size(), 1);
        const DialogCall &call = responder.calls().first();
        QCOMPARE(call.kind, u"InputBox"_qs);
        QCOMPARE(call.title, u"Qorv"_qs);
        QCOMPARE(call.defaultText, u"[Nouvelle]"_qs);
    }

    void scopedResponderRestoresPrevious()
    {
        QVERIFY(!DialogResponder::active());
        {
            ScopedDialogResponder outer({}, int(vbOK));
            {
                ScopedDialogResponder inner({int(vbRetry)});
                QCOMPARE(MsgBox(u"a"_qs, vbRetryCancel), int(vbRetry));
                QCOMPARE(outer.calls().size(), 0);
            }
            QCOMPARE(MsgBox(u"b"_qs), int(vbOK));
            QCOMPARE(outer.calls().size(), 1);
        }
        QVERIFY(!DialogResponder::active());
    }

    // Without a responder a real box is shown: inspect it, check that Escape
    // does not close a Yes/No box, then answer it with a button.
    void realBoxInFrench()
    {
        Translations::installFrench(*qApp);
        QVERIFY(!DialogResponder::active());
        QString title, yesText, noText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        B defaultButton = B::NoButton;
        bool visibleAfterEscape = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            title = box->windowTitle();
            icon = box->icon();
            defaultButton = box->standardButton(box->defaultButton());
            if (QAbstractButton *yes = box->button(B::Yes))
                yesText = yes->text();
            if (QAbstractButton *no = box->button(B::No))
                noText = no->text();
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            visibleAfterEscape = box->isVisible();
            if (QAbstractButton *yes = box->button(B::Yes))
                yes->click();
            else
                box->done(0);
        });
        poll.start();
        const int answer = MsgBox(u"Etes-vous s\u00fbr de vouloir effacer cet utilisateur ?"_qs,
                                  vbYesNo | vbInformation | vbDefaultButton2);
        QCOMPARE(answer, int(vbYes));
        QCOMPARE(title, u"Qorv"_qs);
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(defaultButton, B::No);
        QCOMPARE(yesText, u"&Oui"_qs);
        QCOMPARE(noText, u"&Non"_qs);
        QVERIFY(visibleAfterEscape);
    }

    // A real box over a window of the program. While it is open the window
    // takes no press, not even through the accessibility interface; the box
    // itself answers. Answered, the window comes back as it was. Closed while
    // the box is open, the window is destroyed with the box in it and MsgBox
    // gives the dismiss answer.
    void realBoxOverItsWindow_data()
    {
        QTest::addColumn<bool>("closeOwner");
        QTest::addColumn<int>("answer");
        QTest::newRow("box answered") << false << int(vbOK);
        QTest::newRow("window closed under the box: dismissed") << true << int(vbCancel);
    }
    void realBoxOverItsWindow()
    {
        QFETCH(bool, closeOwner);
        QFETCH(int, answer);
        QVERIFY(!DialogResponder::active());
        auto *owner = new QDialog;
        owner->setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(owner);
        auto *edit = new QLineEdit(owner);
        auto *ok = new QPushButton(u"OK"_qs, owner);
        layout->addWidget(edit);
        layout->addWidget(ok);
        owner->show();
        owner->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(owner));
        edit->setFocus();
        const QPointer<QDialog> alive(owner);
        int presses = 0;
        connect(ok, &QPushButton::pressed, this, [&] { ++presses; });
        bool ownerEnabled = true, boxEnabled = false, boxOwned = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            ownerEnabled = owner->isEnabled();
            boxEnabled = box->isEnabled();
            boxOwned = box->parentWidget() == owner;
            QAccessible::queryAccessibleInterface(ok)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            if (closeOwner)
                owner->close();
            else
                QTest::mouseClick(box->button(B::Ok), Qt::LeftButton);
        });
        poll.start();
        QCOMPARE(MsgBox(u"Enregistrer ?"_qs, vbOKCancel), answer);
        QVERIFY(boxOwned);
        QVERIFY(!ownerEnabled);
        QVERIFY(boxEnabled);
        QCOMPARE(presses, 0);
        if (closeOwner) {
            QTRY_VERIFY(alive.isNull());
            return;
        }
        QVERIFY(alive);
        QVERIFY(owner->isEnabled());
        QCOMPARE(owner->focusWidget(), edit);
        delete owner;
    }
};

QORV_TEST_MAIN(TstMsgBox)
#include "tst_msgbox.moc"
