// One workstation of app/tst_twoworkstations: the whole program on an
// application folder and a profile, used as a pupil would through commands
// read line by line on its standard input, so that the test runs two programs
// on one profile at the same time.
//
//   qorv_station_child <application folder> <profile> <settings password>
//
// Commands, each answered by a line "done <command>" once it has run:
//   visit <address>            navigates the first tab and waits for the end of its page
//   note <comment>             "Prise de notes", the comment typed, "Ajouter cette note"
//   favorite <folder>|<name>   the favorites' "Ajouter", folder and name typed, "OK"
//   setting <key>=<value>      "Options du navigateur", the password, then "Ajouter un
//                              paramètre" in the section "Navigation"
//   quit                       "Fichier/Quitter"
// Every question is answered Yes, every other box OK; each box shown is printed
// as "MsgBox|title|text", on one line. "ended" follows the program's end.
#include "PageWait.h"

#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "collections/frmEnotes.h"
#include "collections/frmUrl.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/Translations.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineSetup.h"
#include "settings/FrmIni.h"
#include "settings/frmPasse.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

#include <unistd.h>

namespace {

void say(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    Translations::installFrench(app);
    const QString profile = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromLocal8Bit(argv[3]);
    QString inputAnswer;   // the next input box's answer
    DialogResponder::install([&](const DialogCall &call) -> QVariant {
        if (call.kind == QLatin1String("Splash"))
            return profile;
        if (call.kind == QLatin1String("InputBox"))
            return inputAnswer;
        say(call.kind + QLatin1Char('|') + call.title + QLatin1Char('|') + QString(call.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return call.style & vbYesNo ? int(vbYes) : int(vbOK);
    });

    QorvApplication qorv(AppPaths{QString::fromLocal8Bit(argv[1])});
    if (!qorv.start())
        return 3;
    frmBrowser *w = qorv.mainWindow();

    const auto run = [&](const QString &command) {
        const QString verb = command.section(QLatin1Char(' '), 0, 0);
        const QString rest = command.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("visit")) {
            PageWait page(w->browser(0));
            w->browser(0)->Navigate(rest);
            page.wait();
        } else if (verb == QLatin1String("note")) {
            w->runCommand(QStringLiteral("mnu_Enotes"));
            if (auto *notes = qobject_cast<frmEnotes *>(w->windows().loaded(QStringLiteral("frmEnotes")))) {
                if (auto *comment = qobject_cast<QPlainTextEdit *>(notes->txtField[4]))
                    comment->setPlainText(rest);
                notes->cmdOK0->click();
            }
        } else if (verb == QLatin1String("favorite")) {
            w->runCommand(QStringLiteral("Ajouter"));
            if (auto *dialog = qobject_cast<frmUrl *>(w->windows().loaded(QStringLiteral("frmUrl")))) {
                dialog->txtFolder->setText(rest.section(QLatin1Char('|'), 0, 0));
                dialog->txtFav->setText(rest.section(QLatin1Char('|'), 1));
                dialog->Command1->click();
            }
        } else if (verb == QLatin1String("setting")) {
            w->runCommand(QStringLiteral("mnuOptions"));
            if (auto *asked = w->windows().loaded<frmPasse>(QStringLiteral("frmPasse"))) {
                asked->Text1->setText(password);
                asked->ComdOK_Click();
            }
            if (auto *editor = w->windows().loaded<FrmIni>(QStringLiteral("FrmIni"))) {
                const QList<QTreeWidgetItem *> sections = editor->tv->findItems(
                    QStringLiteral("Navigation"), Qt::MatchExactly | Qt::MatchRecursive);
                if (!sections.isEmpty()) {
                    editor->tv->scrollToItem(sections.first());
                    editor->tv_MouseUp(Qt::LeftButton, editor->tv->visualItemRect(sections.first()).center());
                    inputAnswer = rest;
                    editor->MnuAddKey_Click();
                }
                editor->close();
            }
        } else if (verb == QLatin1String("quit")) {
            w->runCommand(QStringLiteral("mnu_Exit"));
            return;   // "ended" tells the rest
        }
        say(QStringLiteral("done ") + command);
    };

    // Commands run one after the other, each once the previous one has ended.
    QStringList queue;
    bool running = false;
    QByteArray pending;
    std::function<void()> next = [&] {
        if (running || queue.isEmpty())
            return;
        running = true;
        run(queue.takeFirst());
        running = false;
        QTimer::singleShot(0, w, next);
    };
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, w, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            queue << QString::fromUtf8(pending.left(end));
        QTimer::singleShot(0, w, next);
    });
    // Commands are read once the start page is complete.
    input.setEnabled(false);
    QObject::connect(w, &frmBrowser::documentCompleted, w, [&](int index) {
        if (index != 0 || input.isEnabled())
            return;
        input.setEnabled(true);
        say(QStringLiteral("ready"));
    });
    const int status = qorv.exec();
    say(QStringLiteral("ended"));
    return status;
}
