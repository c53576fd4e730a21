// Any bytes as the profiles file: loaded as the login loads it, every
// profile listed with what the login and profile windows show of it and
// looked up by its login name, then written back and loaded again unchanged.
#include "CToviProfileCollection.h"
#include "toviFuzz.h"
#include "toviFuzzRecords.h"

#include <cstdint>
#include <cstdlib>

namespace
{
QStringList listed(CToviProfileCollection& profiles)
{
    QStringList lines;
    for (CToviProfile* profile = profiles.GetFirst(); profile; profile = profiles.GetNext())
    {
        if (profiles[profile->GetLoginName()] != profile)
            std::abort();
        lines << QStringList{profile->GetLoginName(),
                             profile->GetFirstName(),
                             profile->GetLastName(),
                             QString(QLatin1Char(profile->GetGender())),
                             profile->GetDOB().toString(Qt::ISODate),
                             profile->GetTimeCreated().toString(Qt::ISODate),
                             profile->GetPicture(),
                             profile->IsPasswordValid("pw") ? QStringLiteral("pw") : QString()}
                     .join(QLatin1Char('|'));
    }
    return lines;
}
} // namespace

TOVI_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = toviFuzzWrite(QStringLiteral("profiles.dat"), data, size);
    CToviProfileCollection profiles(path);
    const QStringList lines = listed(profiles);
    toviFuzzRewriteRecords(profiles, lines, listed);
    return 0;
}
