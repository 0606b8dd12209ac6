// A shortcut file as the favorites read it: its address through the profile-string rules.
#include "FuzzInput.h"

#include "platform/ProfileStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzInput::asFile(data, size, "favori.url");
    (void)ReadProfileString(path, QStringLiteral("InternetShortcut"), QStringLiteral("URL"), QString());
    return 0;
}
