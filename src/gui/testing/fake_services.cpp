/*
 * Scripted test doubles. Each fake records the call it gets, then answers from a queue or a
 * settable field, and falls back to the answer of a cancelled dialog when the queue is empty.
 * FakeServices puts the addresses of its own members into one Services struct, so that struct is
 * usable only while that FakeServices object lives.
 */
#include "testing/fake_services.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPrinter>

namespace kombora::gui::testing {

MessageAnswer FakeMessageService::Show(QWidget*, const MessageRequest& request) {
    shown.append(request);
    // OK boxes never take from the queue, so notices shown between questions do not use up answers
    // scripted for the questions.
    if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (!answers.isEmpty()) return answers.dequeue();
    // An unscripted Yes/No question gets No; every other question kind gets Cancel.
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

QString FakeFileDialogService::OpenFileName(QWidget*, const QString&, const QString& folder,
                                            const QString&) {
    foldersAsked.append(folder);
    return openNames.isEmpty() ? QString() : openNames.dequeue();
}

QString FakeFileDialogService::SaveFileName(QWidget*, const QString&, const QString& folder,
                                            const QString&) {
    foldersAsked.append(folder);
    return saveNames.isEmpty() ? QString() : saveNames.dequeue();
}

bool FakeDesktopService::OpenUrl(const QUrl& url) {
    openedUrls.append(url);
    return succeed;
}

QString FakeDesktopService::FindProgram(const QString& name) {
    programsLookedFor.append(name);
    // A listed name comes back as a made-up absolute path, e.g. "name" gives "/usr/bin/name"; any
    // other name gives an empty string, which means not found.
    return availablePrograms.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
}

bool FakeDesktopService::StartProgram(const QString& program, const QStringList& arguments) {
    startedPrograms.append(program);
    startedArguments.append(arguments);
    return succeed;
}

void FakeWaitService::Wait(int milliseconds) {
    ++waits;
    // Only positive waits move the clock and the total; a zero or negative wait still counts in
    // waits.
    if (milliseconds > 0) {
        now += milliseconds;
        totalWaited += milliseconds;
    }
    if (processEvents) QCoreApplication::processEvents();
}

void FakeWaitService::ProcessEvents() {
    if (processEvents) QCoreApplication::processEvents();
}

bool FakePrintService::ChoosePrinter(QWidget*, QPrinter& printer) {
    ++asked;
    // An empty queue means the user cancelled: the printer is left untouched, but asked still
    // counts the call.
    if (outputFiles.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputFiles.dequeue());
    return true;
}

FakeNetworkService::FakeNetworkService() = default;

FakeNetworkService::~FakeNetworkService() {
    // manager_ is owned here as a raw pointer made lazily in AccessManager; deleting null is
    // harmless when no test used the network.
    delete manager_;
}

// Made on first use, so that tests without network need no event loop for it.
QNetworkAccessManager* FakeNetworkService::AccessManager() {
    if (!manager_) manager_ = new QNetworkAccessManager;
    return manager_;
}

FakeServices::FakeServices() {
    services_.messages = &messages;
    services_.fileDialogs = &fileDialogs;
    services_.desktop = &desktop;
    services_.clipboard = &clipboard;
    services_.waits = &waits;
    services_.randomSeed = &randomSeed;
    services_.help = &help;
    services_.network = &network;
    services_.printing = &printing;
}

}  // namespace kombora::gui::testing
