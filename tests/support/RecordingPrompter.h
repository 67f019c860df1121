// A prompter for tests: records every box and answers from a queue (default button when empty).
// Installs itself for its lifetime.
#pragma once

#include "platform/Prompter.h"

#include <QList>
#include <QStringList>

// Keeps every message request and every input prompt for the test to inspect, and answers from
// queues the test fills beforehand.
class RecordingPrompter : public Prompter {
public:
    // Remembers the prompter it replaced and restores it on destruction, so nested recorders have
    // to be destroyed in reverse order.
    RecordingPrompter() { previous_ = setPrompter(this); }
    ~RecordingPrompter() override { setPrompter(previous_); }

    MsgAnswer message(const MessageRequest& request) override
    {
        messages.append(request);
        // Queued answers are used first, in order, whatever buttons the box shows.
        if (!answers.isEmpty())
            return answers.takeFirst();
        // With an empty queue the box's default button answers: YesNo with secondIsDefault gives
        // No, without it Yes.
        if (request.buttons == MsgButtons::YesNo)
            return request.secondIsDefault ? MsgAnswer::No : MsgAnswer::Yes;
        if (request.buttons == MsgButtons::OkCancel)
            return request.secondIsDefault ? MsgAnswer::Cancel : MsgAnswer::Ok;
        return MsgAnswer::Ok;
    }
    QString input(const QString& prompt, const QString&, const QString& defaultText) override
    {
        inputs.append(prompt);
        // With an empty queue the input box returns its own default text.
        return inputAnswers.isEmpty() ? defaultText : inputAnswers.takeFirst();
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : messages)
            out.append(m.text);
        return out;
    }

    QList<MessageRequest> messages;
    QList<MsgAnswer> answers;
    QStringList inputs;
    QStringList inputAnswers;

private:
    Prompter* previous_ = nullptr;
};
