// Loading, querying and saving a 5 MB library file of 10,000 entries through
// toviData's wrappers, beside the same work done with plain libxml2 calls in
// the same run, and the ratio of the two. Goal: the wrappers add at most 20%.
//
// Both sides parse with the same options, select "//item[@id='…']" and write
// windows-1252 with indentation through a temporary file that is synchronised
// and renamed into place. The wrappers also drop whitespace-only text on
// loading and check every text before writing (so that the file comes back
// unchanged). Load/*, Query/* and Save/* show where a difference lies.
//
// Exit status 0; a missed goal shows as MISSED in the summary lines.

#include <benchmark/benchmark.h>

#include "CToviXmlDocument.h"
#include "toviBench.h"
#include "toviBenchXml.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/xpath.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kEntries = 10'000;
constexpr int kFirstId = 11001;
const char* const kQuery = "//item[@id='00004e21']"; // an entry in the middle (20001)

struct Files
{
    QTemporaryDir folder;
    QString input;
    QString output;
    qint64 size = 0;
};

// A library file as the program writes it: windows-1252, one entry per
// exercise with its metas and CDATA properties.
Files& TheFiles()
{
    static Files files = []
    {
        Files f;
        f.input = f.folder.path() + QStringLiteral("/library.xml");
        f.output = f.folder.path() + QStringLiteral("/saved.xml");
        QByteArray text = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><library>\n";
        for (int i = 0; i < kEntries; ++i)
        {
            const int id = kFirstId + i;
            char entry[1024];
            const int length =
                std::snprintf(entry, sizeof entry,
                              "\t<item id=\"%08x\" type=\"workout\" name=\"Exercise %d \xE9\">\n"
                              "\t\t<set name=\"Exercise %d\">\n"
                              "\t\t\t<meta name=\"Exercise Type\">Anaerobic</meta>\n"
                              "\t\t\t<meta name=\"1RM\" storage=\"weight\"/>\n"
                              "\t\t\t<meta name=\"Description\">Lower the bar to the chest and press it up "
                              "(variant %d).</meta>\n"
                              "\t\t\t<property name=\"$SET_LABELS\" readonly=\"0\" control=\"gridheader\">"
                              "<![CDATA[Reps|Rest|Weight|]]></property>\n"
                              "\t\t\t<property name=\"Equipment\" readonly=\"0\" "
                              "control=\"default\"><![CDATA[Barbell]]></property>\n"
                              "\t\t\t<property name=\"Notes\" readonly=\"0\" "
                              "control=\"default\"><![CDATA[caf\xE9 %d]]></property>\n"
                              "\t\t</set>\n"
                              "\t</item>\n",
                              id, i, i, i, i);
            text.append(entry, length);
        }
        text += "</library>\n";
        QFile file(f.input);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        f.size = text.size();
        return f;
    }();
    return files;
}

void Wrappers(benchmark::State& state, bool load, bool query, bool save)
{
    Files& files = TheFiles();
    CToviXmlDocument kept;
    kept.Load(files.input);
    for (auto _ : state)
    {
        CToviXmlDocument doc = kept;
        if (load && !doc.Load(files.input))
            state.SkipWithError("Load failed");
        if (query && !doc.AsNode().FindNode(QString::fromLatin1(kQuery)).IsValid())
            state.SkipWithError("entry not found");
        if (save && !doc.Save(files.output))
            state.SkipWithError("Save failed");
    }
    state.SetBytesProcessed(state.iterations() * files.size);
}

void Libxml2(benchmark::State& state, bool load, bool query, bool save)
{
    Files& files = TheFiles();
    const QByteArray input = files.input.toUtf8(), output = files.output.toUtf8();
    xmlDocPtr kept = toviBenchReadXml(input);
    for (auto _ : state)
    {
        xmlDocPtr doc = load ? toviBenchReadXml(input) : kept;
        if (!doc)
            state.SkipWithError("xmlReadFd failed");
        if (query)
        {
            xmlXPathContextPtr context = xmlXPathNewContext(doc);
            xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST kQuery, context);
            if (!found || xmlXPathNodeSetIsEmpty(found->nodesetval))
                state.SkipWithError("entry not found");
            xmlXPathFreeObject(found);
            xmlXPathFreeContext(context);
        }
        if (save && !toviBenchSaveXml(doc, output))
            state.SkipWithError("saving failed");
        if (doc != kept)
            xmlFreeDoc(doc);
    }
    xmlFreeDoc(kept);
    state.SetBytesProcessed(state.iterations() * files.size);
}

struct Pair
{
    const char* label;
    const char* name;
    double goal; // highest ratio wrappers / libxml2; 0 for information only
};

const Pair kPairs[] = {
    {"load + query + save", "RoundTrip", 1.20},
    {"load", "Load", 0},
    {"query", "Query", 0},
    {"save", "Save", 0},
};

void Register(const char* name, bool load, bool query, bool save)
{
    const std::string base = name;
    for (const auto& [side, function] : {std::pair{"/toviData", &Wrappers}, std::pair{"/libxml2", &Libxml2}})
        benchmark::RegisterBenchmark((base + side).c_str(), function, load, query, save)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
}
} // namespace

int main(int argc, char** argv)
{
    Register("RoundTrip", true, true, true);
    Register("Load", true, false, false);
    Register("Query", false, true, false);
    Register("Save", false, false, true);

    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::printf("libxml2 %s; document of %d entries, %.1f MB\n", LIBXML_DOTTED_VERSION, kEntries,
                double(TheFiles().size) / 1e6);
    std::fflush(stdout);

    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allMet = true, compared = false;
    std::printf("\n");
    for (const Pair& p : kPairs)
    {
        const auto [ours, oursCpu] = reporter.Median(std::string(p.name) + "/toviData");
        const auto [theirs, theirsCpu] = reporter.Median(std::string(p.name) + "/libxml2");
        if (ours <= 0 || theirs <= 0)
            continue; // filtered out
        const double ratio = ours / theirs;
        std::printf("%-20s toviData %8.2f ms  libxml2 %8.2f ms  ratio %.2f (CPU time %.2f)", p.label, ours,
                    theirs, ratio, theirsCpu > 0 ? oursCpu / theirsCpu : 0.0);
        if (p.goal > 0)
        {
            compared = true;
            const bool met = ratio <= p.goal;
            allMet = allMet && met;
            std::printf("  goal <= %.2f  %s", p.goal, met ? "met" : "MISSED");
        }
        std::printf("\n");
    }
    if (compared)
        std::printf("%s\n", allMet ? "All goals met." : "Some goal MISSED.");
    return 0;
}
