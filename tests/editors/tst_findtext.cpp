// Tests of the text editor's find dialog, driven through its menu item, text box and button.
#include "TestMain.h"

#include "TextEditorsApp.h"
#include "editors/frmFind.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// The find dialog of the text editor, driven as the user does: the menu item,
// the text typed in, the box and the button.
class TestFindText : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void startsEmptyEachTime();
};

namespace {
const QString Q1 = QStringLiteral("L'objet de la recherche n'a pu être trouvé.\nSouhaitez-vous poursuivre ?|36|Recherche");
const QString Q2 = QStringLiteral("L'objet de la recherche n'a pu être trouvé.\nVoulez-vous chercher à partir du début ?|36|Recherche");
const QString M = QStringLiteral("Impossible de trouver l'objet recherché.|48|Recherche impossible");
}

void TestFindText::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("foundStart");   // -1: the selection stays as it was
    QTest::addColumn<bool>("closed");
    const QString text = QStringLiteral("Le chat. le chien.");
    QTest::newRow("any case, caret at 0") << text << 0 << 0 << "le" << false << QVariantList{} << QStringList{} << 0 << true;
    QTest::newRow("match case, caret at 0") << text << 0 << 0 << "le" << true << QVariantList{} << QStringList{} << 9 << true;
    QTest::newRow("found after the caret") << text << 3 << 3 << "chien" << false << QVariantList{} << QStringList{} << 12 << true;
    QTest::newRow("caret after the only occurrence, yes")
        << text << 18 << 18 << "chat" << false << QVariantList{int(vbYes)} << QStringList{Q2} << 3 << true;
    QTest::newRow("caret after the only occurrence, no")
        << text << 18 << 18 << "chat" << false << QVariantList{int(vbNo)} << QStringList{Q2} << -1 << false;
    QTest::newRow("caret at 1, nothing after it: no question")
        << QStringLiteral("abc") << 1 << 1 << "a" << false << QVariantList{} << QStringList{} << 0 << true;
    QTest::newRow("inside the selection") << text << 9 << 18 << "le" << false << QVariantList{} << QStringList{} << 9 << true;
    QTest::newRow("the found word again") << text << 3 << 7 << "chat" << false << QVariantList{} << QStringList{} << 3 << true;
    QTest::newRow("selection without the text, yes")
        << text << 9 << 18 << "chat" << false << QVariantList{int(vbYes)} << QStringList{Q1} << 3 << true;
    QTest::newRow("selection without the text, no")
        << text << 9 << 18 << "chat" << false << QVariantList{int(vbNo)} << QStringList{Q1} << -1 << false;
    QTest::newRow("absent text") << text << 5 << 5 << "zèbre" << false << QVariantList{int(vbYes)} << QStringList{Q2, M}
                                 << -1 << false;
    QTest::newRow("absent text, caret at 0") << text << 0 << 0 << "zèbre" << false << QVariantList{} << QStringList{M} << -1
                                             << false;
    QTest::newRow("accents count") << QStringLiteral("élève") << 0 << 0 << "eleve" << false << QVariantList{}
                                   << QStringList{M} << -1 << false;
}

void TestFindText::find()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, search);
    QFETCH(bool, matchCase);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, messages);
    QFETCH(int, foundStart);
    QFETCH(bool, closed);
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.rtf().setPlainText(text);
    h.select(selStart, selEnd);
    h.menus().EditSub[8]->trigger();
    QPointer<frmFind> dialog = h.window().windows().loaded<frmFind>(QStringLiteral("frmFind"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Rechercher"));
    QVERIFY(!dialog->isModal());
    dialog->Text1->setFocus();
    for (const QChar c : search)
        if (c.unicode() < 0x80)
            QTest::keyClick(dialog->Text1, c.toLatin1());
        else
            dialog->Text1->insert(QString(c));
    if (matchCase)
        QTest::mouseClick(dialog->Check1, Qt::LeftButton, {}, QPoint(4, dialog->Check1->height() / 2));
    QCOMPARE(dialog->Check1->isChecked(), matchCase);
    h.answers = answers;
    h.takeCalls();
    QTest::mouseClick(dialog->cmdFind, Qt::LeftButton);
    QStringList got;
    for (const DialogCall &c : h.takeCalls())
        got << QStringLiteral("%1|%2|%3").arg(c.text).arg(c.style).arg(c.title);
    QCOMPARE(got, messages);
    if (foundStart >= 0) {
        QCOMPARE(h.rtf().SelStart(), foundStart);
        QCOMPARE(h.rtf().SelText().toLower(), search.toLower());
    } else {
        QCOMPARE(h.rtf().SelStart(), selStart);
        QCOMPARE(h.rtf().SelLength(), selEnd - selStart);
    }
    QTRY_COMPARE(dialog.isNull(), closed);
    QCOMPARE(h.window().windows().loaded(QStringLiteral("frmFind")) == nullptr, closed);
}

void TestFindText::startsEmptyEachTime()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.menus().EditSub[8]->trigger();
    auto *dialog = h.window().windows().loaded<frmFind>(QStringLiteral("frmFind"));
    QVERIFY(dialog);
    dialog->Text1->setText(QStringLiteral("mot"));
    dialog->Check1->setChecked(true);
    dialog->close();
    QTRY_VERIFY(!h.window().windows().loaded(QStringLiteral("frmFind")));
    h.menus().EditSub[8]->trigger();
    dialog = h.window().windows().loaded<frmFind>(QStringLiteral("frmFind"));
    QVERIFY(dialog);
    QCOMPARE(dialog->Text1->text(), QString());
    QVERIFY(!dialog->Check1->isChecked());
}

QORV_TEST_MAIN(TestFindText)
#include "tst_findtext.moc"
