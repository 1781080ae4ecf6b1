// SPDX-License-Identifier: GPL-3.0-or-later
// The translation files: every text of the program has a finished
// translation, and lupdate finds no text in the sources that they lack.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <vector>

#include <gtest/gtest.h>

namespace languagetest {
namespace {

struct TMessage
{
    QString context;
    QString source;
    bool numerus = false;
    QString type;      // "unfinished", "vanished", "obsolete" or empty when finished
    QStringList forms; // the translation, or its plural forms
};

std::vector<TMessage> ReadTs(const QString& path, QString* language = nullptr)
{
    std::vector<TMessage> messages;
    QFile file(path);
    // A file that cannot be opened is recorded as a failure and gives an empty list, so the
    // calling test goes on and may report more.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    // Kept outside the loop because a context's name comes once, ahead of its messages, and
    // applies to each of them until the next name.
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("TS") && language) {
            *language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            TMessage m;
            m.context = context;
            m.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // The loop ends at the closing tag of the message. Each branch must consume its child
            // element completely, or the reader would lose step with the nesting.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    m.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    m.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (!m.numerus) {
                        m.forms << xml.readElementText();
                    } else {
                        // A plural translation wraps each form in a child element, so an English
                        // one adds two entries to `forms`; a plain translation adds a single one.
                        while (xml.readNextStartElement())
                            m.forms << xml.readElementText();
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.push_back(m);
        }
    }
    // atEnd() is also true after a parse error, so the loop ends the same way for broken XML as
    // for a complete file. This check tells the two apart.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QString TsPath(const char* language)
{
    return QStringLiteral(SHTORMAL_PROJECT_DIR "/translations/shtormal_%1.ts").arg(QString::fromLatin1(language));
}

// The placeholders a text fills in: %1..%99 and %n, each once however often it appears.
QSet<QString> Placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    // A set ignores order, so a translation may rearrange its markers: "%2 of %1" matches "%1 of
    // %2".
    QSet<QString> found;
    for (const auto& match : marker.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The context is part of the key, so the same source text in two contexts counts as two messages.
QString Where(const TMessage& m)
{
    return m.context + QStringLiteral(" \"") + m.source + QLatin1Char('"');
}

void ExpectFinished(const std::vector<TMessage>& messages, int pluralForms)
{
    for (const TMessage& m : messages) {
        EXPECT_TRUE(m.type.isEmpty()) << Where(m).toStdString() << " is " << m.type.toStdString();
        if (m.numerus) {
            EXPECT_EQ(m.forms.size(), pluralForms) << Where(m).toStdString();
        }
        for (const QString& form : m.forms) {
            EXPECT_FALSE(form.isEmpty()) << Where(m).toStdString();
            EXPECT_EQ(Placeholders(form), Placeholders(m.source))
                << Where(m).toStdString() << " -> " << form.toStdString();
        }
    }
}

TEST(TranslationFiles, EnglishTranslatesEveryTextWithItsPlaceholders)
{
    QString language;
    const auto messages = ReadTs(TsPath("en"), &language);
    EXPECT_EQ(language, QStringLiteral("en"));
    // An empty list would pass ExpectFinished, which only loops over what it is given, so a
    // minimum size is required first.
    EXPECT_GT(messages.size(), 100u);
    ExpectFinished(messages, 2); // English: one and many
}

TEST(TranslationFiles, RussianGivesThreePluralFormsAndNothingElse)
{
    QString language;
    const auto messages = ReadTs(TsPath("ru"), &language);
    EXPECT_EQ(language, QStringLiteral("ru"));
    // The source texts are Russian already, so this file should hold plural messages only; a plain
    // one is reported as superfluous.
    for (const TMessage& m : messages)
        EXPECT_TRUE(m.numerus) << Where(m).toStdString() << " needs no Russian translation";
    ExpectFinished(messages, 3); // Russian: 1 выстрел, 2 выстрела, 5 выстрелов
}

// lupdate, run over the sources into a new file, finds exactly the texts the
// English file holds, and exactly the plural ones the Russian file holds.
TEST(TranslationFiles, LupdateFindsNoTextTheFilesLack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString scratch = dir.filePath(QStringLiteral("scratch_en.ts"));
    QStringList arguments{QStringLiteral("-I"), QStringLiteral(SHTORMAL_PROJECT_DIR), QStringLiteral("-locations"),
                          QStringLiteral("none"), QStringLiteral("-silent")};
    QFile list(QStringLiteral(SHTORMAL_TR_SOURCE_LIST));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    arguments << QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    arguments << QStringLiteral("-ts") << scratch;
    QProcess lupdate;
    lupdate.start(QStringLiteral(SHTORMAL_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(60000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    auto keys = [](const std::vector<TMessage>& messages, bool pluralOnly) {
        QSet<QString> set;
        for (const TMessage& m : messages)
            if (!pluralOnly || m.numerus)
                set.insert(Where(m));
        return set;
    };
    const auto found = ReadTs(scratch);
    const QSet<QString> inSources = keys(found, false);
    const QSet<QString> inEnglish = keys(ReadTs(TsPath("en")), false);
    for (const QString& text : inSources - inEnglish)
        ADD_FAILURE() << "not in shtormal_en.ts: " << text.toStdString();
    for (const QString& text : inEnglish - inSources)
        ADD_FAILURE() << "in shtormal_en.ts but no longer in the sources: " << text.toStdString();
    EXPECT_EQ(keys(found, true), keys(ReadTs(TsPath("ru")), false)) << "shtormal_ru.ts: run shtormal_ui_lupdate_ru";
}

} // namespace
} // namespace languagetest
