#pragma once
// The question asked before a step of one job closes a window that holds another job's or
// tank's entries not yet stored, or whose closing removes a new job that has no tank yet.
// It names the job (and the tank, when one is stored), so the user knows what a Yes throws
// away; the window is in front while it is asked.
#include <QString>

struct DiscardQuestion {
    QString text;
    QString title;
};

// jobId: the job of the window; tankId: its stored tank, "" for a tank not stored yet;
// removesJob: closing it removes the job's header.
DiscardQuestion discardQuestion(const QString& jobId, const QString& tankId, bool removesJob);
