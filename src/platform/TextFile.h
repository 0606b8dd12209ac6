#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ContentDigest;
class QIODevice;
class LineIndex;

// The one helper for every text file the program reads or writes: Windows-1252
// text, lines ended by CR LF on writing, CR LF, LF or CR accepted on reading.
// Every path is a path as the program builds it (it may hold '\'); it is
// converted with Paths::local.
class TextFile {
public:
    static QString decode(const QByteArray &bytes);
    // A character that Windows-1252 cannot hold becomes '?'.
    static QByteArray encode(const QString &text);
    // A character that Windows-1252 cannot hold becomes "&#N;" (its code point).
    static QByteArray encodeHtml(const QString &text);
    static bool canEncode(const QString &text);

    // The whole file, decoded; nothing when it is missing or unreadable.
    static std::optional<QString> read(const QString &path);

    // CR LF, LF and CR each end a line; a last line without a line end counts;
    // a final line end gives no empty last element.
    static QStringList splitLines(const QString &text);

    // Item reader (users file, rubric file): commas and line ends separate items,
    // blanks before an item are dropped, empty items are skipped. Missing file: {}.
    static QStringList readItems(const QString &path);
    // Line reader (history file): one entry per line, up to the first empty line.
    // Missing or unreadable file: {}. One pass over the file, read in pieces
    // into one buffer: lines are cut and decoded there. With `unique`, a line
    // equal to an earlier one is left out (only a line kept gets a string of
    // its own), and `unique` ends up indexing the lines returned. `exact` tells
    // whether the file holds nothing but those lines, each followed by CR LF,
    // as writeLines writes them. `digest` is fed every byte of the file.
    // `linesOnly` tells the same, repeats allowed: lines added at the file's
    // end would be read after those.
    static QStringList readLines(const QString &path, LineIndex *unique = nullptr, bool *exact = nullptr,
                                 ContentDigest *digest = nullptr, bool *linesOnly = nullptr);

    // Each line followed by CR LF, written whole through QSaveFile. `readsBack`
    // tells whether the line reader gives the same lines back from the file:
    // none is empty or holds a line end, and Windows-1252 holds every character.
    // Once written, `digest` is fed the file's bytes.
    static bool writeLines(const QString &path, const QStringList &lines, bool *readsBack = nullptr,
                           ContentDigest *digest = nullptr);
    // The lines of `lines` from row `from` on, each followed by CR LF, added at
    // the end of a file that must be `size` bytes long (as this program last
    // wrote or read it): only what is new is written. False, the file cut back
    // to its old end, when it has another length or the write fails. Once
    // written, `digest` (the file's so far) is fed the bytes added.
    static bool appendLines(const QString &path, qint64 size, const QStringList &lines, qsizetype from,
                            bool *readsBack = nullptr, ContentDigest *digest = nullptr);
    // The text as it is (the caller's line ends), written whole through QSaveFile.
    static bool writeText(const QString &path, const QString &text, bool html = false);
    // Bytes already encoded, written whole through QSaveFile (the old file stays
    // on failure; a replace held up by another workstation reading the file on a
    // network share is tried again for a moment). A file the program names itself in its own folders is never
    // written through a symbolic link in place of the file (a failed write); a
    // link in place of a folder of the path is followed.
    static bool writeBytes(const QString &path, const QByteArray &bytes);
    class Encoder;
    // Text that `produce` gives an encoder (in HTML or not), written through
    // QSaveFile as writeBytes writes, a piece at a time as it is encoded: a
    // long page never stands whole in memory. `produce` may run again when a
    // replace is tried again.
    static bool writeEncoded(const QString &path, bool html, const std::function<void(Encoder &)> &produce);
    // The same for a file the user chose in a dialog: a local path, taken as
    // it is (a '\\' there is part of a file's name), written where a symbolic
    // link in place of the file leads, as any other program would.
    static bool writeChosenFile(const QString &localPath, const QByteArray &bytes);
    // A page the program makes afresh from what it holds each time it shows it
    // (the history and session pages, the notes and site-list pages), in HTML,
    // written as writeEncoded writes but for one thing: the new page is not made
    // sure of on the disk before it replaces the old one. It is written beside
    // it and renamed over it, so a failed write still leaves the old page whole;
    // a power cut soon after may lose the page, which loses nothing, since it is
    // made again the next time it is shown, and the wait for the disk, most of
    // the time a write through QSaveFile takes, is spared. Every other file
    // (the history file, the settings, the users and rubric files, the pupil's
    // documents) keeps the other writes.
    static bool writeGeneratedPage(const QString &path, const std::function<void(Encoder &)> &produce);

    // Text turned into Windows-1252 piece by piece, into one buffer (reserved
    // beforehand when the size is known, doubled when a guess falls short): a
    // page or a file is encoded without first being one whole string. A
    // character that Windows-1252 lacks becomes '?', or "&#N;" in HTML.
    class Encoder {
    public:
        explicit Encoder(bool html = false, qsizetype reserve = 0);
        // Bytes written to `sink` whenever a piece of them is ready, the rest by finish().
        Encoder(bool html, QIODevice *sink);
        Encoder &operator<<(QStringView text);
        Encoder &operator<<(QLatin1String text);
        // Bytes another encoder made, as they are.
        void appendEncoded(QByteArrayView bytes);
        // Whether every character so far had a byte of its own.
        bool exact() const { return m_exact; }
        // Whether a CR or LF has come in a piece given as a string view.
        bool sawLineEnd() const { return m_lineEnd; }
        QByteArray take();
        // With a sink: writes what is left; false when a write to it failed.
        bool finish();

    private:
        char *room(qsizetype bytes);
        void writeOut();

        QByteArray m_bytes;
        qsizetype m_size = 0;
        QIODevice *m_sink = nullptr;
        bool m_failed = false;
        bool m_html;
        bool m_exact = true;
        bool m_lineEnd = false;
    };
};
