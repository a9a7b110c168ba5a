#include "ui/services/PrintService.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"

namespace tolvek {

const char* const kNoPrinterMessage = "Brak drukarki. Zainstaluj drukarkę i ustaw ją jako domyślną.";
const char* const kPrintReadFailedMessage = "Nie można odczytać pliku do wydruku: ";

bool QtPrintService::printTextFile(QWidget* parent, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Services::messages().error(parent, QString::fromUtf8(kPrintReadFailedMessage) + path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        Services::messages().error(parent, QString::fromUtf8(kNoPrinterMessage));
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QFileInfo(path).fileName());

    QTextDocument document;
    document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    document.setPlainText(FromCp(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    document.print(&printer);
    return true;
}

}  // namespace tolvek
