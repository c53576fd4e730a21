// Any bytes as an XML file: loaded as the program loads its files (no
// entities expanded, no DTD or network fetched), every element visited, and
// what loaded saved and loaded again unchanged.
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "CToviXmlNodeList.h"
#include "toviFuzz.h"

#include <cstdint>
#include <cstdlib>

TOVI_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = toviFuzzWrite(QStringLiteral("input.xml"), data, size);
    CToviXmlDocument document;
    if (document.Load(path) != 1)
        return 0;
    const CToviXmlNodeList all = document.AsNode().FindNodes(QStringLiteral("//*"));
    for (int i = 0; i < all.Count(); ++i)
    {
        const CToviXmlNode node = all.Node(i);
        for (int a = 0; a < node.NumAttributes(); ++a)
            (void)node.GetAttribVal(a);
        (void)node.GetText();
    }
    const QString text = document.GetXML();
    const QString copy = toviFuzzScratch() + QStringLiteral("/copy.xml");
    if (document.Save(copy) != 1)
        return 0; // text XML cannot hold: refused, nothing written
    CToviXmlDocument again;
    if (again.Load(copy) != 1 || again.GetXML() != text)
        std::abort();
    return 0;
}
