/*
 * Bridges the core's message table to the dialog service. The Qt arguments become standard
 * strings, and PrepareMessage turns them into text, kind, buttons, style, help context and key.
 * These are copied into a MessageRequest for services.messages. The key and problem overloads
 * resolve to an id and go through the same path; ShowMessageText skips the table and picks the
 * style from the language itself.
 */
#include "message_box.h"

#include <string>
#include <vector>

namespace kombora::gui {

MessageAnswer ShowMessage(const Services& services, QWidget* parent, int32_t language, MessageId id,
                          const QStringList& args) {
    std::vector<std::string> filled;
    filled.reserve(static_cast<std::size_t>(args.size()));
    for (const QString& arg : args) filled.push_back(arg.toStdString());
    const auto prepared = PrepareMessage(id, language, filled);
    // When PrepareMessage gives nothing, no dialog is shown and the table's answer for that id is
    // returned.
    if (!prepared) return NoDialogAnswer(id);
    MessageRequest request;
    request.kind = prepared->kind;
    request.buttons = prepared->buttons;
    request.style = prepared->style;
    request.text = QString::fromStdString(prepared->text);
    request.helpContext = prepared->helpContext;
    // The key is converted with its explicit length, so it does not rely on a terminating zero.
    request.key =
        QString::fromUtf8(prepared->key.data(), static_cast<qsizetype>(prepared->key.size()));
    return services.messages->Show(parent, request);
}

MessageAnswer ShowProblem(const Services& services, QWidget* parent, int32_t language,
                          const MessageProblem& problem) {
    QStringList args;
    for (const std::string& arg : problem.args) args << QString::fromStdString(arg);
    return ShowMessage(services, parent, language, problem.id, args);
}

MessageAnswer ShowRunFailure(const Services& services, QWidget* parent, int32_t language,
                             const QString& what, bool outOfMemory) {
    // A lack of memory gets its own message, without the error's text.
    if (outOfMemory) return ShowMessage(services, parent, language, MessageId::TestOutOfMemory);
    return ShowMessage(services, parent, language, MessageId::GeneralErrorReport, {what});
}

MessageAnswer ShowMessage(const Services& services, QWidget* parent, int32_t language,
                          const char* key, const QStringList& args) {
    const MessageEntry* entry = FindMessage(key);
    // An unknown key shows no dialog and answers Ok.
    if (!entry) return MessageAnswer::Ok;
    return ShowMessage(services, parent, language, entry->id, args);
}

MessageAnswer ShowMessageText(const Services& services, QWidget* parent, int32_t language,
                              MessageKind kind, MessageButtons buttons, const QString& text,
                              int helpContext) {
    // Mapping for any other language: Ok buttons give Ok, YesNo gives No, and every other set
    // gives Cancel, all without a dialog.
    if (language != 0 && language != 1) {
        return buttons == MessageButtons::Ok      ? MessageAnswer::Ok
               : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                  : MessageAnswer::Cancel;
    }
    MessageRequest request;
    request.kind = kind;
    request.buttons = buttons;
    // Language 0 gets the plain dialog, language 1 the styled one.
    request.style = language == 0 ? MessageStyle::Plain : MessageStyle::Styled;
    request.text = text;
    request.helpContext = helpContext;
    return services.messages->Show(parent, request);
}

}  // namespace kombora::gui
