#pragma once

// What every fuzz target shares: the bytes of one input written as a file in a
// private folder, since the program's readers read files, as the program does.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace FuzzInput {

// The Qt application the readers need, made once.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "qorv_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Writes the input into one file of a private folder, replaced at every input.
inline QString asFile(const uint8_t *data, size_t size, const char *name)
{
    ensureApplication();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

} // namespace FuzzInput
