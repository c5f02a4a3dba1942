/*
 * Reads, converts and compares workbooks with outside programs, so tests can judge them
 * independently of the code that wrote them. Python scripts run through openpyxl return a workbook
 * as JSON or fill in its cells, and LibreOffice turns it into CSV, PDF or a re-saved workbook.
 * formulasDifferingFromCache joins the two sides by matching the cached values in the JSON with
 * the values LibreOffice computed. Failures of the tools are thrown as runtime_error, with the
 * tool's own output where there is any.
 */
#include "core/xlsx/support/workbook_inspection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace corvane::testing {

namespace {

QString python() {
    // Debian's interpreter, where python3-openpyxl installs; a python3 earlier on PATH may not see it.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// Looks on PATH and throws at once if nothing is found, so a missing installation is told apart
// from a failed conversion.
QString soffice() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (found.isEmpty()) {
        throw std::runtime_error("soffice not found: install libreoffice-calc-nogui (scripts/setup)");
    }
    return found;
}

// A profile of our own per run: parallel runs don't share LibreOffice's lock, and formulas are
// always recalculated when a workbook loads, so the output shows LibreOffice's own results.
void writeProfile(const QString& profileDir) {
    // LibreOffice reads its settings from the "user" folder inside the profile, so that folder has
    // to exist before the file is opened.
    QDir().mkpath(profileDir + QStringLiteral("/user"));
    QFile file(profileDir + QStringLiteral("/user/registrymodifications.xcu"));
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the LibreOffice profile");
    }
    // One setting covers xlsx files and the other ODF files. The text reaches the disk when the
    // QFile is destroyed at the end of this function, which is before LibreOffice starts.
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
}

QString runLibreOfficeOnce(const QString& xlsxPath, const QString& outputDir, const QString& target) {
    // The folder is deleted when this function returns, so the process must have ended by then.
    QTemporaryDir profile;
    if (!profile.isValid()) {
        throw std::runtime_error("cannot make a LibreOffice profile folder");
    }
    writeProfile(profile.path());
    QDir().mkpath(outputDir);
    QProcess process;
    // Errors and normal output are merged so that the returned log holds both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The profile has to be given as a file URL, not as a plain path.
    process.start(soffice(), {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), target,
                              QStringLiteral("--outdir"), outputDir, xlsxPath});
    // Waits up to three minutes. After kill() it waits again, so neither the process object nor
    // the profile folder goes away under a running program. The exit code is not looked at;
    // callers decide by the files they find.
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error("LibreOffice did not finish converting " + xlsxPath.toStdString());
    }
    return QString::fromUtf8(process.readAll());
}

// A first start in a fresh profile now and then exits without converting; one more try settles it.
QString runLibreOffice(const QString& xlsxPath, const QString& outputDir, const QString& target, const std::function<bool()>& produced) {
    // Success is judged by produced(), not by the log or an exit code. The second try is not
    // checked here, so each caller has to test for its output again and can put the log of both
    // tries into its error.
    QString log = runLibreOfficeOnce(xlsxPath, outputDir, target);
    if (!produced()) {
        log += runLibreOfficeOnce(xlsxPath, outputDir, target);
    }
    return log;
}

} // namespace

Json readWorkbookWithOpenpyxl(const QString& path) {
    QProcess process;
    process.start(python(), {QStringLiteral(CORVANE_WORKBOOK_READER), path});
    // Waits up to two minutes, and a timeout, a crash and a non-zero exit code all count as
    // failure. The two output channels stay separate here, because standard output must hold
    // nothing but the JSON parsed below.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error("openpyxl could not read " + path.toStdString() + ": " + process.readAllStandardError().toStdString()
                                 + " (python3-openpyxl and python3-pil come with scripts/setup)");
    }
    return Json::parse(process.readAllStandardOutput().toStdString());
}

std::map<QString, QList<QStringList>> libreOfficeSheetsAsCsv(const QString& xlsxPath, const QString& outputDir) {
    // Comma, double quote, UTF-8, from line 1, raw values (not as shown), every sheet to its own file.
    const QString base = QFileInfo(xlsxPath).completeBaseName();
    // Lists the folder anew on each call, so it sees the files written by the latest try.
    const auto csvFiles = [&] { return QDir(outputDir).entryInfoList({base + QStringLiteral("-*.csv")}, QDir::Files); };
    const QString log = runLibreOffice(xlsxPath, outputDir,
                                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
                                       [&] { return !csvFiles().isEmpty(); });
    std::map<QString, QList<QStringList>> sheets;
    for (const QFileInfo& file : csvFiles()) {
        // The sheet name is what follows the workbook's base name and a hyphen: for book.xlsx,
        // "book-Summary" loses its first 5 characters and leaves "Summary".
        sheets[file.completeBaseName().mid(base.size() + 1)] = readCsv(file.filePath());
    }
    if (sheets.empty()) {
        throw std::runtime_error("LibreOffice wrote no CSV: " + log.toStdString());
    }
    return sheets;
}

QString libreOfficePdf(const QString& xlsxPath, const QString& outputDir) {
    // LibreOffice names its output after the input. Only the last suffix is dropped, so "a.b.xlsx"
    // gives "a.b.pdf".
    const QString pdf = outputDir + QLatin1Char('/') + QFileInfo(xlsxPath).completeBaseName() + QStringLiteral(".pdf");
    const QString log = runLibreOffice(xlsxPath, outputDir, QStringLiteral("pdf"), [&] { return QFileInfo::exists(pdf); });
    if (!QFileInfo::exists(pdf)) {
        throw std::runtime_error("LibreOffice wrote no PDF: " + log.toStdString());
    }
    return pdf;
}

QString libreOfficeResavedXlsx(const QString& xlsxPath, const QString& outputDir) {
    const QString resaved = outputDir + QLatin1Char('/') + QFileInfo(xlsxPath).completeBaseName() + QStringLiteral(".xlsx");
    // The copy has the same file name as the input, so in the same folder it would overwrite the
    // input. The input would also pass for the finished output, since produced() asks only whether
    // the file exists.
    if (QFileInfo(resaved).absoluteFilePath() == QFileInfo(xlsxPath).absoluteFilePath()) {
        throw std::runtime_error("the re-saved copy needs an output folder of its own");
    }
    const QString log = runLibreOffice(xlsxPath, outputDir, QStringLiteral("xlsx:Calc Office Open XML"), [&] { return QFileInfo::exists(resaved); });
    if (!QFileInfo::exists(resaved)) {
        throw std::runtime_error("LibreOffice wrote no workbook: " + log.toStdString());
    }
    return resaved;
}

void fillCellsWithOpenpyxl(const QString& xlsxPath, const QString& outputPath, const Json& cells) {
    QProcess process;
    process.start(python(), {QStringLiteral(CORVANE_WORKBOOK_FILLER), xlsxPath, outputPath});
    process.write(QByteArray::fromStdString(cells.dump()));
    // Closing the channel after the JSON tells the script that its input has ended; a script that
    // reads to the end would otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error("openpyxl could not fill " + xlsxPath.toStdString() + ": " + process.readAllStandardError().toStdString());
    }
}

// Returns one line of text for each formula whose computed value does not match its cached one,
// and one for each sheet without a CSV. An empty list means no difference was found. Sheets are
// matched by name and cells by position.
QStringList formulasDifferingFromCache(const Json& book, const std::map<QString, QList<QStringList>>& csv, double tolerance) {
    QStringList differing;
    for (const Json& sheet : book["sheets"]) {
        const QString name = QString::fromStdString(sheet["name"].get<std::string>());
        const auto found = csv.find(name);
        if (found == csv.end()) {
            differing << name + QStringLiteral(": no CSV");
            continue;
        }
        for (const auto& [reference, cell] : sheet["cells"].items()) {
            // A formula is recognised by a text value that starts with "="; other cells are
            // skipped.
            if (!cell["value"].is_string() || !cell["value"].get<std::string>().starts_with("=")) {
                continue;
            }
            const QString ref = QString::fromStdString(reference);
            // Splits the reference at its first digit and reads the letters as a base-26 number
            // with A as 1. "AB12" gives column 1 * 26 + 2 = 28 and row 12.
            const qsizetype split = ref.indexOf(QRegularExpression(QStringLiteral("\\d")));
            int column = 0;
            for (QChar letter : ref.left(split)) {
                column = column * 26 + (letter.unicode() - u'A' + 1);
            }
            const int row = ref.mid(split).toInt();
            const QList<QStringList>& rows = found->second;
            // Rows and columns count from 1 and the lists from 0. A cell beyond the end of the CSV
            // counts as empty text instead of being read out of range.
            const QString computed = row <= rows.size() && column <= rows[row - 1].size() ? rows[row - 1][column - 1] : QString();
            const QString cached = QString::fromStdString(cell["cached"].dump());
            const QString where = name + QLatin1Char('!') + ref + QStringLiteral(" cached ") + cached + QStringLiteral(" computed ") + computed;
            // Results that are not numbers, such as "Profit", must match exactly and never reach
            // the numeric comparison.
            if (!cell["cached"].is_number()) {
                if (computed.toStdString() != cell["cached"].get<std::string>()) {
                    differing << where;
                }
                continue;
            }
            // A percentage is turned back into a fraction, so "28.3%" is compared as 0.283.
            const bool percent = computed.endsWith(QLatin1Char('%'));
            bool ok = false;
            const double actual = (percent ? computed.chopped(1) : computed).toDouble(&ok) / (percent ? 100 : 1);
            const double expected = cell["cached"].get<double>();
            // Text that is no number, such as an error code or an empty cell, counts as a
            // difference. The allowed gap is the given tolerance plus a small part that grows with
            // the figure: for 121249.75 it adds about 0.00012.
            if (!ok || std::fabs(actual - expected) > tolerance + 1e-9 * std::max(1.0, std::fabs(expected))) {
                differing << where;
            }
        }
    }
    return differing;
}

// Splits CSV text one character at a time, with a flag for being inside quotes. Commas and line
// breaks inside quotes belong to the field, so a description with a line feed stays in one cell.
QList<QStringList> readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one. Inside a quoted field,
            // two quotes in a row stand for one and the second is skipped.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            // A blank line still gives a row with one empty field, which keeps list positions in
            // step with sheet rows.
            row << field;
            rows << row;
            row.clear();
            // Carriage returns outside quotes are dropped, so both kinds of line ending read the
            // same.
            field.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // Keeps a last line that has no line break after it. When the text ends with a line break,
    // both are empty here and no extra row is added.
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

} // namespace corvane::testing
