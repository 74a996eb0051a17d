#include "selection/ui/frmunittagdata.h"

#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "selection/unittagstore.h"
#include "shell/errorguard.h"
#include "shell/filekeys.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/windowservices.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <deque>

namespace {
const platform::FormRegistrar<frmUnitTagData> registered("frmUnitTagData");
using K = platform::ControlKind;
namespace S = platform::style;
using selection::kTaggedUnits;
}  // namespace

frmUnitTagData::frmUnitTagData() : Form(QStringLiteral("frmUnitTagData")) {}

void frmUnitTagData::createControls() {
    // clang-format off
    std::deque<QByteArray> names;  // the rows' names, kept while the table is built
    auto name = [&](const char* base, int i) {
        return names.emplace_back(QByteArray(base) + '_' + QByteArray::number(i)).constData();
    };
    std::vector<platform::Control> table = {
        {K::Form, "frmUnitTagData", {}, "Tag ID(s)", {}, {}, -1, {.help = 908}},
        {K::Label, "Label1", {}, "Enter Unit Tag ID(s)...", {}, {120, 120, 2160, 255}, -1, {.font = {0, true}}},
    };
    // Rows 480 twips apart; the tab order runs row by row, prefix before suffix. Each box takes
    // five of the widest letters in the dialog font.
    for (int i = 0; i < kTaggedUnits; ++i) {
        const double top = 480.0 * (i + 1);
        table.push_back({K::Label, name("lblUnitNo1", i), &lblUnitNo1[size_t(i)], QString::number(i + 1), {},
                         {120, top + 60, 240, 255}, -1, {.align = Qt::AlignRight | Qt::AlignVCenter}});
        table.push_back({K::TextBox, name("txtPrefix1", i), &txtPrefix1[size_t(i)], {}, {}, {390, top, 855, 375},
                         2 * i, {.maxLength = selection::kTagPartLength, .help = 908}});
        table.push_back({K::Label, name("lblHyphen1", i), &lblHyphen1[size_t(i)], "-", {}, {1245, top + 60, 120, 255},
                         -1, {.font = {0, true}, .align = Qt::AlignCenter}});
        table.push_back({K::TextBox, name("txtSuffix1", i), &txtSuffix1[size_t(i)], {}, {}, {1365, top, 855, 375},
                         2 * i + 1, {.maxLength = selection::kTagPartLength, .help = 908}});
    }
    table.push_back({K::PictureButton, "cmdOK", &cmdOK, {}, "OK", {960, 5280, 495, 495}, 2 * kTaggedUnits,
                     {.help = 908, .icon = QIcon(QStringLiteral(":/selection/icons/ok.svg")), .iconSize = 24}});
    // clang-format on
    platform::buildControls(*this, table);
    connect(cmdOK, &QToolButton::clicked, this, [this] { cmdOK_Click(); });
    for (int i = 0; i < kTaggedUnits; ++i) {
        txtPrefix1[size_t(i)]->installEventFilter(this);
        txtSuffix1[size_t(i)]->installEventFilter(this);
    }
}

void frmUnitTagData::onLoad() {
    tank_.reset();
    job_.clear();
    loaded_ = {};
    trapErrors(QStringLiteral("frmUnitTagData.Load"), [&] {
        setTwipsSize(2490, 6615);
        setWindowStateVb(Qt::WindowNoState);
        CenterInMainWindow(*this);
        setStatusPanelText(QStringLiteral("Unit Tag ID(s)"));
        std::optional<selection::StoredUnitTags> stored;
        if (const std::optional<QString> id = ctx::TankID.read()) {
            stored = selection::readUnitTags(*id);
            if (stored) {
                tank_ = *id;
                job_ = stored->jobId;
            }
        }
        showStored(stored);
    });
}

void frmUnitTagData::showStored(const std::optional<selection::StoredUnitTags>& stored) {
    const int qty = stored ? stored->qty : 0;
    for (size_t i = 0; stored && i < size_t(kTaggedUnits); ++i) {
        loaded_[i] = selection::splitTag(stored->tags[i]);
        txtPrefix1[i]->setText(loaded_[i].prefix);
        txtSuffix1[i]->setText(loaded_[i].suffix);
    }
    showRows(qty);
}

void frmUnitTagData::showRows(int qty) {
    shownQty_ = qty;
    for (int i = 0; i < kTaggedUnits; ++i) {
        const bool shown = i < qty;
        for (QWidget* w : {static_cast<QWidget*>(lblUnitNo1[size_t(i)]), static_cast<QWidget*>(txtPrefix1[size_t(i)]),
                           static_cast<QWidget*>(lblHyphen1[size_t(i)]), static_cast<QWidget*>(txtSuffix1[size_t(i)])})
            w->setVisible(shown);
    }
}

void frmUnitTagData::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
    // Brought to the front after its tank changed elsewhere (a package saved with another
    // quantity, tags stored for it), it shows the tank as stored now; tags the user typed
    // here and has not stored stay, with the rows of the quantity of now.
    ignoreErrors([&] {
        if (!tank_) return;
        const std::optional<selection::StoredUnitTags> stored = selection::readUnitTags(*tank_);
        if (!stored) return;
        if (changed()) {
            if (stored->qty != shownQty_) showRows(stored->qty);
            return;
        }
        bool same = stored->qty == shownQty_;
        for (size_t i = 0; same && i < size_t(kTaggedUnits); ++i)
            same = selection::splitTag(stored->tags[i]) == loaded_[i];
        if (!same) showStored(stored);
    });
}

bool frmUnitTagData::changed() const {
    for (size_t i = 0; i < size_t(kTaggedUnits); ++i)
        if (selection::TagParts{txtPrefix1[i]->text(), txtSuffix1[i]->text()} != loaded_[i]) return true;
    return false;
}

bool frmUnitTagData::keepsForTaskOfNow() const {
    // Whatever it shows, the tank of the window asking decides (reopenForTaskOfNow).
    return false;
}

bool frmUnitTagData::reopenForTaskOfNow(platform::Form& self) {
    // Another tank's tags never stay on show; the same tank's are read again (its quantity
    // may have changed) unless the user has typed tags there that are not stored yet: those
    // stay, beside as many units as the tank holds now.
    const std::optional<QString> now = ctx::TankID.read();
    if (!(tank_ && now && sameKey(*tank_, *now) && changed())) return ShowForTask(self);
    Show();
    ignoreErrors([&] {
        if (const auto stored = selection::readUnitTags(*tank_)) showRows(stored->qty);
    });
    return isLoaded();
}

void frmUnitTagData::cmdOK_Click() {
    bool stored = true;
    const bool saved = trapErrors(QStringLiteral("frmUnitTagData.cmdOK_Click"), [&] {
        if (!tank_) return;
        // Only the rows the user changed: a stored tag left alone keeps its text.
        QMap<int, QString> rows;
        for (size_t i = 0; i < size_t(kTaggedUnits); ++i) {
            const selection::TagParts now{txtPrefix1[i]->text(), txtSuffix1[i]->text()};
            if (now != loaded_[i]) rows.insert(int(i) + 1, selection::joinTag(now));
        }
        if (!selection::writeUnitTags(*tank_, rows)) {
            // The tank was deleted meanwhile: its tags were not stored, and the user is told.
            stored = false;
            platform::Prompter::instance().msgBox(
                QStringLiteral("Tank %1 no longer exists!\n\rPlease open the job again.").arg(*tank_),
                platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Error"));
        }
    });
    if (saved && stored) Unload();
}

bool frmUnitTagData::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Entering any box of a column selects the whole text of every box of that column.
        const auto& column =
            std::find(txtPrefix1.begin(), txtPrefix1.end(), watched) != txtPrefix1.end() ? txtPrefix1 : txtSuffix1;
        if (std::find(column.begin(), column.end(), watched) != column.end())
            for (QLineEdit* box : column) box->selectAll();
    }
    return Form::eventFilter(watched, event);
}
