#pragma once
// The baseline of jobsearch_bench: a plain Qt program, written apart from the program (none
// of its code, queries, rules or connections), that does the job search's whole Find: it
// reads the job headers from the user file over a connection of its own, keeps those whose
// job ID contains the typed text, case aside for every letter and accents counting (or lets
// SQL's LIKE choose them), orders them by job ID in the user's language without regard to
// case, writes each date as mm/dd/yy and fills a list of four columns, each as wide as its
// texts need.
#include <QString>
#include <QWidget>

class QTreeWidget;

namespace plainjobsearch {

enum class Filter {
    None,     // every job
    InCode,   // the job ID contains the text, every letter's case folded, in C++
    SqlLike,  // the job ID LIKE '%text%' in SQL (case folded for A to Z only)
};

class Window : public QWidget {
public:
    explicit Window(const QString& userFile);
    ~Window() override;
    // One Find: the list emptied and filled again; returns the rows listed.
    int find(Filter filter, const QString& idContains);
    QTreeWidget* list() const { return list_; }

private:
    QString connection_;
    QTreeWidget* list_;
};

}  // namespace plainjobsearch
