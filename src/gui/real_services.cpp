/*
 * Implements the application's service interfaces with Qt: message, file and print dialogs,
 * desktop and program launching, network reachability, clipboard, waits and clocks, and random
 * seeds. RealServices owns one object of each kind and puts raw pointers to them into its Services
 * struct, so those pointers are valid only while the RealServices object exists. A message is
 * shown either as a plain QMessageBox or as a styled QDialog, and both turn the pressed button
 * into a MessageAnswer, using the answer Escape stands for when no known button was pressed.
 * SetHelp attaches the help service later, both to the struct and to the message service.
 */
#include "real_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <optional>

#include "app/startup.h"

namespace kombora::gui {

namespace {

// A value outside the listed kinds gets no icon.
QMessageBox::Icon IconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
        case MessageKind::Warning:
            return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// The pixmaps for the styled dialog; a value outside the listed kinds gets the information pixmap.
QStyle::StandardPixmap PixmapFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return QStyle::SP_MessageBoxCritical;
        case MessageKind::Information:
            return QStyle::SP_MessageBoxInformation;
        case MessageKind::Confirmation:
            return QStyle::SP_MessageBoxQuestion;
        case MessageKind::Warning:
            return QStyle::SP_MessageBoxWarning;
    }
    return QStyle::SP_MessageBoxInformation;
}

// ShowPlain casts these flags to QMessageBox buttons, since Qt gives the standard buttons of both
// classes the same values.
QDialogButtonBox::StandardButtons ButtonsFor(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QDialogButtonBox::Ok;
        case MessageButtons::YesNo:
            return QDialogButtonBox::Yes | QDialogButtonBox::No;
        case MessageButtons::YesNoCancel:
            return QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel;
    }
    return QDialogButtonBox::Ok;
}

// Any value that is not one of these four buttons, such as a dialog closed without a button, gives
// nullopt.
std::optional<MessageAnswer> AnswerFor(int button) {
    switch (button) {
        case QDialogButtonBox::Ok:
            return MessageAnswer::Ok;
        case QDialogButtonBox::Yes:
            return MessageAnswer::Yes;
        case QDialogButtonBox::No:
            return MessageAnswer::No;
        case QDialogButtonBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return std::nullopt;
    }
}

// What closing a dialog with Escape or its close button means.
MessageAnswer EscapeAnswer(MessageButtons buttons) {
    // With Yes and No, Escape means No; with a Cancel button it means Cancel.
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

MessageAnswer ShowPlain(QWidget* parent, const MessageRequest& request) {
    // Created without buttons; the buttons are set right after, from ButtonsFor.
    QMessageBox box(IconFor(request.kind), QString::fromUtf8(kProductName),
                    DisplayText(request.text), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setStandardButtons(
        static_cast<QMessageBox::StandardButtons>(static_cast<int>(ButtonsFor(request.buttons))));
    // exec returns the standard button value of the pressed button.
    const int pressed = box.exec();
    return AnswerFor(pressed).value_or(EscapeAnswer(request.buttons));
}

// The dialog in the main window's look: a coloured title band, the icon, the text and the
// buttons; a help button when the message has a help topic.
MessageAnswer ShowStyled(QWidget* parent, const MessageRequest& request, HelpService* help) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("Dia1"));
    dialog.setWindowTitle(QString::fromUtf8(kProductName));
    dialog.setModal(true);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 12);
    auto* band = new QLabel(QString::fromUtf8(kProductName), &dialog);
    band->setObjectName(QStringLiteral("Dia1Title"));
    layout->addWidget(band);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 8, 16, 8);
    body->setSpacing(14);
    auto* icon = new QLabel(&dialog);
    // The icon size comes from the current style, like a standard message box.
    const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(dialog.style()->standardIcon(PixmapFor(request.kind)).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    body->addWidget(icon);
    auto* text = new QLabel(DisplayText(request.text), &dialog);
    text->setObjectName(QStringLiteral("Dia1Text"));
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    // The text can be selected with the mouse so it can be copied.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(text, 1);
    layout->addLayout(body);

    auto* buttonBox = new QDialogButtonBox(ButtonsFor(request.buttons), &dialog);
    buttonBox->setContentsMargins(16, 0, 16, 0);
    // A help button appears only with a positive help context and a help service; the clicked
    // handler below ignores it, so the dialog stays open while help is shown.
    if (request.helpContext > 0 && help) {
        QPushButton* helpButton = buttonBox->addButton(QDialogButtonBox::Help);
        QObject::connect(helpButton, &QPushButton::clicked, &dialog,
                         [help, context = request.helpContext] { help->ShowTopic(context); });
    }
    layout->addWidget(buttonBox);

    // Starts as the Escape answer, which is returned when the dialog is closed without a button.
    MessageAnswer answer = EscapeAnswer(request.buttons);
    // Capturing by reference is fine because dialog.exec below blocks until the dialog ends.
    QObject::connect(buttonBox, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* button) {
        const auto role = buttonBox->standardButton(button);
        if (role == QDialogButtonBox::Help) return;
        // A role that is not a known answer keeps the current one.
        answer = AnswerFor(role).value_or(answer);
        dialog.accept();
    });
    dialog.exec();
    return answer;
}

class QtFileDialogService : public FileDialogService {
  public:
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    }
};

#ifndef Q_OS_WIN
// The MIME type of .xlsx workbooks.
constexpr const char* kXlsxMimeType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// Whether a line "type=..." or a desktop entry's "MimeType=...;type;..." names the type.
bool ListsMimeType(const QString& text, const QString& type) {
    const auto lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // The first line starting with "type=" decides: "type=" with nothing after it returns
        // false even if a later line names a program.
        if (line.startsWith(type + QLatin1Char('='))) {
            return !line.mid(type.size() + 1).trimmed().isEmpty();
        }
        if (line.startsWith(QStringLiteral("MimeType="))) {
            // 9 is the length of "MimeType=", so "MimeType=a;b;" gives the list a, b.
            const auto types = line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (types.contains(type)) return true;
        }
    }
    return false;
}

QString ReadSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Reads at most 4 MiB; a missing or unreadable file gives an empty string, which lists no
    // type.
    return QString::fromUtf8(file.read(4 * 1024 * 1024));
}

// The desktop's association of a MIME type with a program: the users' and the system's
// mimeapps.list, the caches of the application folders and their desktop entries.
bool DesktopHasProgramFor(const QString& type) {
    QStringList lists;
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    const QStringList appDirs =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& dir : appDirs) {
        lists << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/mimeinfo.cache");
    }
    for (const QString& list : lists) {
        if (ListsMimeType(ReadSmallFile(list), type)) return true;
    }
    // The desktop entries are read only when no list file names the type, which costs a read per
    // entry.
    for (const QString& dir : appDirs) {
        const QStringList entries =
            QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable);
        for (const QString& entry : entries) {
            if (ListsMimeType(ReadSmallFile(dir + QLatin1Char('/') + entry), type)) return true;
        }
    }
    return false;
}
#endif

class QtDesktopService : public DesktopService {
  public:
    bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    QString FindProgram(const QString& name) override {
        return QStandardPaths::findExecutable(name);
    }
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    void EndProgram() override { QCoreApplication::exit(0); }
    QString DocumentsFolder() override {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // With no documents location, the home folder is used.
        return folder.isEmpty() ? QDir::homePath() : folder;
    }
    bool SpreadsheetProgramInstalled() override {
#ifdef Q_OS_WIN
        QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\Excel.Application"),
                      QSettings::NativeFormat);
        // True when the key has any subkey or value.
        return !key.childGroups().isEmpty() || !key.childKeys().isEmpty();
#else
        return DesktopHasProgramFor(QString::fromLatin1(kXlsxMimeType));
#endif
    }
};

#ifndef KOMBORA_UPDATE_SERVER
#define KOMBORA_UPDATE_SERVER "https://kombora.example.org"
#endif

class QtNetworkService : public NetworkService {
  public:
    bool IsOnline() override {
        // Without a backend for the connection state the system cannot tell; the transfer
        // itself then shows whether the server is reachable.
        if (!QNetworkInformation::instance() && !LoadReachability()) return true;
        const auto* information = QNetworkInformation::instance();
        // Only Disconnected counts as offline; Unknown and any other state count as online.
        return !information ||
               information->reachability() != QNetworkInformation::Reachability::Disconnected;
    }
    QNetworkAccessManager* AccessManager() override { return &manager_; }
    QUrl UpdateServer() override { return QUrl(QStringLiteral(KOMBORA_UPDATE_SERVER)); }
    bool PlainLoopbackAllowed() override { return false; }

  private:
    static bool LoadReachability() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0)
        return QNetworkInformation::loadBackendByFeatures(
            QNetworkInformation::Feature::Reachability);
#else
        return QNetworkInformation::load(QNetworkInformation::Feature::Reachability);
#endif
    }

    QNetworkAccessManager manager_;
};

class QtClipboardService : public ClipboardService {
  public:
    QString Text() override { return QApplication::clipboard()->text(); }
    void SetText(const QString& text) override { QApplication::clipboard()->setText(text); }
};

class EventLoopWaitService : public WaitService {
  public:
    void Wait(int milliseconds) override {
        // Zero or a negative time handles the pending events once and returns without waiting.
        if (milliseconds <= 0) {
            ProcessEvents();
            return;
        }
        QEventLoop loop;
        // The local loop keeps handling events, input included, until the timer quits it, so other
        // slots can run during a wait.
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    int64_t NowMilliseconds() override {
        using namespace std::chrono;
        // The steady clock never goes back, so differences of these values measure intervals but
        // give no time of day.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    QDate Today() override { return QDate::currentDate(); }
    QDateTime Now() override { return QDateTime::currentDateTime(); }
};

class ClockSeedService : public RandomSeedService {
  public:
    uint64_t Seed() override {
        // The count is in the system clock's own tick unit, which depends on the library.
        return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
};

class DialogPrintService : public PrintService {
  public:
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        // True only when the user accepted the dialog.
        return dialog.exec() == QDialog::Accepted;
    }
};

}  // namespace

QString DisplayText(const QString& text) {
    QString shown = text;
    // "\r\n" is replaced first so it gives one line break; "a\r\nb\rc" becomes "a\nb\nc".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

MessageAnswer DialogMessageService::Show(QWidget* parent, const MessageRequest& request) {
    // Only the Styled style gets the dialog with the title band and the help button; any other
    // style gets a plain message box.
    return request.style == MessageStyle::Styled ? ShowStyled(parent, request, help_)
                                                 : ShowPlain(parent, request);
}

RealServices::RealServices()
    : messages_(std::make_unique<DialogMessageService>()),
      fileDialogs_(std::make_unique<QtFileDialogService>()),
      desktop_(std::make_unique<QtDesktopService>()),
      clipboard_(std::make_unique<QtClipboardService>()),
      waits_(std::make_unique<EventLoopWaitService>()),
      randomSeed_(std::make_unique<ClockSeedService>()),
      network_(std::make_unique<QtNetworkService>()),
      printing_(std::make_unique<DialogPrintService>()) {
    // The struct only borrows these pointers; ownership stays with the unique_ptr members.
    services_.messages = messages_.get();
    services_.fileDialogs = fileDialogs_.get();
    services_.desktop = desktop_.get();
    services_.clipboard = clipboard_.get();
    services_.waits = waits_.get();
    services_.randomSeed = randomSeed_.get();
    services_.network = network_.get();
    services_.printing = printing_.get();
}

// Destroying the members leaves every pointer in services_ dangling.
RealServices::~RealServices() = default;

void RealServices::SetHelp(HelpService* help) {
    // The help service is not owned, so it must outlive every message shown with a help topic.
    services_.help = help;
    messages_->SetHelp(help);
}

}  // namespace kombora::gui
