// The INI reader on any file: every section, every key, every value.
#include "FuzzInput.h"

#include "platform/IniFile.h"
#include "platform/ProfileStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzInput::asFile(data, size, "QORV.ini");
    const IniFile ini = IniFile::snapshot(path);
    for (const QString &section : ini.sectionNames())
        for (const QString &key : ini.keyNames(section))
            (void)ini.value(section, key);
    (void)ReadIniKeyWithDefault(QStringLiteral("Navigation"), QStringLiteral("page d'accueil"), QStringLiteral("x"), path);
    return 0;
}
