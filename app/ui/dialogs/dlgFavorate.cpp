/*
 * Builds the favourites dialog's controls and wires them to `dlgFavorateModel`, which holds all of
 * the dialog's state. `showModel` copies the model into the controls, and every user action is
 * sent back to the model. Each command first copies the combo box's text into the model, then
 * redraws only when the model reports a change. A single event filter on the combo box, its line
 * edit, the check box and the two keyword boxes drops characters the model's filters refuse. The
 * same filter turns a focus move to another control into a `validate` call.
 */
#include "ui/dialogs/dlgFavorate.h"

#include "ui/common/ControlNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This tooltip is shared by the auto-file switch and both keyword boxes.
const QString keywordTip = QStringLiteral("自动分类功能只有在启动新闻过滤功能后才能得到正确的结果。");

// A key press whose text the filter refuses.
bool refusedTyping(QEvent* event, bool (*accepts)(QChar))
{
    // Only key presses are judged, and only by the first character of their text. Keys that
    // produce no text, such as the arrow keys, always pass.
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    return !text.isEmpty() && !accepts(text.at(0));
}

// Leaving a control for another one of the window, by mouse or keyboard; not the window losing
// the focus (to a message box, another window, or on closing).
bool leftForAnotherControl(QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus lost to another window, a popup or the menu bar is not a move between controls, so it
    // triggers no validation.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

QLabel* wrappedLabel(const QString& name, const QString& text)
{
    auto* label = named(new QLabel(text), name, text);
    label->setWordWrap(true);
    return label;
}

} // namespace

dlgFavorate::dlgFavorate(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("我的最爱 -- 收藏夹"));
    named(this, QStringLiteral("dlgFavorate"), windowTitle());
    // Without a parent the dialog keeps the application's default window icon.
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    buildControls();
    // The category list must be filled before `showModel`, or the combo box would open empty.
    model_.refillList();
    showModel();
}

void dlgFavorate::buildControls()
{
    Label1 = wrappedLabel(QStringLiteral("Label1"), QStringLiteral("新闻收藏夹列表:"));
    cboCategory = named(new QComboBox, QStringLiteral("cboCategory"));
    // Editable with NoInsert, so a typed name is never added to the list by Enter. It stays as
    // edit text for `takeComboText` to hand to the add and rename commands.
    cboCategory->setEditable(true);
    cboCategory->setInsertPolicy(QComboBox::NoInsert);
    chkAuto = named(new QCheckBox(QStringLiteral("下载时如果新闻含有以下关键字，则自动归入该收藏夹。")), QStringLiteral("chkAuto"),
                    QStringLiteral("下载时如果新闻含有以下关键字，则自动归入该收藏夹。"));
    Label2 = wrappedLabel(QStringLiteral("Label2"), QStringLiteral("主题:"));
    txtTitle = named(new QLineEdit, QStringLiteral("txtTitle"));
    Label3 = wrappedLabel(QStringLiteral("Label3"), QStringLiteral("内容:"));
    txtContent = named(new QLineEdit, QStringLiteral("txtContent"));
    Label4 = wrappedLabel(QStringLiteral("Label4"), QStringLiteral("注: 如果需要包含多个关键字，请用空格分开。"));
    Label5 = wrappedLabel(QStringLiteral("Label5"),
                          QStringLiteral("如果想要系统更快一些，最好少用几组关键字(主题和内容里不要重复输入，这会影响到系统的速度)。"));
    cmdAddNewCate = named(new QPushButton(QStringLiteral("增加分类(&A)")), QStringLiteral("cmdAddNewCate"), QStringLiteral("增加分类(&A)"));
    cmdDel = named(new QPushButton(QStringLiteral("删除分类(&D)")), QStringLiteral("cmdDel"), QStringLiteral("删除分类(&D)"));
    cmdRename = named(new QPushButton(QStringLiteral("重新命名(&R)")), QStringLiteral("cmdRename"), QStringLiteral("重新命名(&R)"));
    CancelButton = named(new QPushButton(QStringLiteral("退出")), QStringLiteral("CancelButton"), QStringLiteral("退出"));
    for (QWidget* w : {static_cast<QWidget*>(chkAuto), static_cast<QWidget*>(txtTitle), static_cast<QWidget*>(txtContent)}) {
        w->setToolTip(keywordTip);
        // The filter makes leaving these three controls save through `validate`, and lets typing
        // in the two keyword boxes be filtered.
        w->installEventFilter(this);
    }
    cboCategory->installEventFilter(this);
    // Typed keys reach the combo box's inner line edit rather than the combo box itself, so both
    // objects are filtered.
    cboCategory->lineEdit()->installEventFilter(this);
    // With auto-default off, Enter in a text box presses none of these buttons.
    for (QPushButton* b : {cmdAddNewCate, cmdDel, cmdRename, CancelButton})
        b->setAutoDefault(false);

    auto* keywords = new QGridLayout;
    keywords->addWidget(Label2, 0, 0);
    keywords->addWidget(txtTitle, 0, 1);
    keywords->addWidget(Label3, 1, 0);
    keywords->addWidget(txtContent, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAddNewCate, cmdDel, cmdRename})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(cboCategory), static_cast<QWidget*>(chkAuto)})
        layout->addWidget(w);
    layout->addLayout(keywords);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    // `activated` fires only for a choice the user makes, not when `showModel` sets the index.
    connect(cboCategory, &QComboBox::activated, this, &dlgFavorate::cboCategory_Click);
    connect(cmdAddNewCate, &QPushButton::clicked, this, &dlgFavorate::cmdAddNewCate_Click);
    connect(cmdDel, &QPushButton::clicked, this, &dlgFavorate::cmdDel_Click);
    connect(cmdRename, &QPushButton::clicked, this, &dlgFavorate::cmdRename_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void dlgFavorate::showModel()
{
    // Keeps the combo box's signals silent while it is cleared, refilled and repositioned.
    const QSignalBlocker blocker(cboCategory);
    QStringList listed;
    for (int i = 0; i < cboCategory->count(); ++i)
        listed << cboCategory->itemText(i);
    // The list is rebuilt only when the names differ from what is already listed, so an unchanged
    // list is not cleared and refilled on every redraw.
    if (listed != model_.categoryNames) {
        cboCategory->clear();
        cboCategory->addItems(model_.categoryNames);
    }
    // `findText` gives −1 for a name that is not in the list, which clears the selection.
    // `setEditText` then still shows the model's text, so a newly typed name remains visible.
    cboCategory->setCurrentIndex(cboCategory->findText(model_.cboCategory, Qt::MatchExactly | Qt::MatchCaseSensitive));
    cboCategory->setEditText(model_.cboCategory);
    chkAuto->setChecked(model_.chkAuto);
    txtTitle->setText(model_.txtTitle);
    txtContent->setText(model_.txtContent);
}

void dlgFavorate::takeComboText() { model_.cboCategory = cboCategory->currentText(); }

void dlgFavorate::cboCategory_Click(int index)
{
    // The chosen item's own text is passed on, not the edit text, which may still hold typing.
    model_.cboCategory_Click(cboCategory->itemText(index));
    showModel();
}

void dlgFavorate::cmdAddNewCate_Click()
{
    takeComboText();
    // The model answers whether anything changed; when it did not, the controls are left exactly
    // as the user left them.
    if (model_.cmdAddNewCate_Click())
        showModel();
}

void dlgFavorate::cmdRename_Click()
{
    takeComboText();
    if (model_.cmdRename_Click())
        showModel();
}

void dlgFavorate::cmdDel_Click()
{
    takeComboText();
    if (model_.cmdDel_Click())
        showModel();
}

void dlgFavorate::validate(QObject* control)
{
    // The combo box's text is taken first, so the validation applies to the category currently
    // shown.
    takeComboText();
    if (control == chkAuto)
        model_.chkAuto_Validate(chkAuto->isChecked());
    else if (control == txtTitle)
        model_.txtTitle_Validate(txtTitle->text());
    else
        model_.txtContent_Validate(txtContent->text());
}

bool dlgFavorate::eventFilter(QObject* watched, QEvent* event)
{
    // For the combo box, refused keys are swallowed and everything else is passed on; leaving the
    // combo box never validates.
    const bool categoryBox = watched == cboCategory || watched == cboCategory->lineEdit();
    if (categoryBox)
        return refusedTyping(event, categoryBoxAccepts) || QDialog::eventFilter(watched, event);
    // The check box takes no text, so only the keyword boxes are subject to the typing filter.
    if (watched != chkAuto && refusedTyping(event, keywordBoxAccepts))
        return true;
    // The focus-out event is not consumed, so the focus still moves after validation.
    if (leftForAnotherControl(event))
        validate(watched);
    return QDialog::eventFilter(watched, event);
}
