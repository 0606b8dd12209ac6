#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Documents and programs of the desktop. Opening goes through a replaceable
// opener, and when that fails through a replaceable "choose a program" step.
class Shell {
public:
    using Opener = std::function<bool(const QUrl &)>;  // default: QDesktopServices::openUrl
    // Default: the desktop portal's OpenURI interface with "ask" (OpenURI for
    // addresses, OpenFile with a file descriptor for local files); does nothing
    // without a session bus or a portal.
    using Chooser = std::function<void(const QUrl &)>;

    static void setOpener(Opener opener);
    static void setChooser(Chooser chooser);
    static void resetHandlers();

    static bool open(const QUrl &url);    // through the opener
    static void choose(const QUrl &url);  // through the chooser

    // "mailto:...", "http://..." and other texts that start with a scheme give
    // QUrl(text); anything else is a local path (program form, '\' allowed).
    static QUrl toUrl(const QString &file);

    // Starts a program with an argument vector (never through a shell), after
    // checking that it exists and is executable; a bare name is looked up in
    // PATH. False when it cannot be started.
    static bool startProgram(const QString &program, const QStringList &arguments);
};

// Opens a document or address with its associated program; when that fails,
// offers the choice of a program for the same file. The verb, parameters,
// working folder and show command are accepted for the callers' sake and not
// passed on.
void ShellOpenFile(const QString &verb, const QString &file, const QString &parameters,
                   const QString &workingFolder, int showCommand);
