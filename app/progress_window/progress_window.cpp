// The "Postępy" window: a child's table of exercises and levels, a line chart
// of the share right at the first try per day, a bar chart of the mistake
// kinds with their explanations, and "Co ćwiczyć dalej". Built as a library
// of its own so that Qt Charts is loaded only when the window first opens.
#include "app/progress_view.h"

#include <QBarCategoryAxis>
#include <QGuiApplication>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScatterSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace tikotak::view {

namespace {

// Shows one child at a time. The constructor builds the widgets once; showChild() then fetches a
// ChildView through the callback in m_input and refills the table, charts, explanations and
// suggestion from it, so nothing of the former child stays.
class ProgressWindow final : public QDialog {
public:
    ProgressWindow(const WindowInput& input, QWidget* parent) : QDialog(parent), m_input(input)
    {
        setObjectName(QStringLiteral("FPostepy"));
        setWindowTitle(QStringLiteral("Tikotak – postępy"));
        setAccessibleName(windowTitle());
        // Closing destroys the window, so whoever holds the pointer to it must not use it
        // afterwards.
        setAttribute(Qt::WA_DeleteOnClose);
        // As large as it reads best, but never larger than the screen it
        // opens on, so that "Zamknij" and "Co ćwiczyć dalej" stay in reach.
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 980, 760);
        const QSize margins(16, 40);  // the window manager's frame and title
        // With 1024 by 700 available the limit is 1008 by 660, so the window becomes 980 by 660.
        // The move then places it at 14, 0 from the area's corner, half of what is left after the
        // margins.
        resize(QSize(980, 760).boundedTo(available.size() - margins));
        move(available.topLeft() +
             QPoint((available.width() - width() - margins.width()) / 2,
                    (available.height() - height() - margins.height()) / 2));

        auto* top = new QHBoxLayout;
        auto* who = new QLabel(QStringLiteral("&Dziecko:"), this);
        m_child = new QComboBox(this);
        m_child->setObjectName(QStringLiteral("CBDziecko"));
        m_child->setAccessibleName(QStringLiteral("Dziecko"));
        who->setBuddy(m_child);
        // The id travels as the item's data and the name is only shown, so two children of the
        // same name stay apart.
        for (const auto& c : m_input.children)
            m_child->addItem(c.name, c.id);
        top->addWidget(who);
        top->addWidget(m_child, 1);

        // Six columns: the header labels here and the `cells` list in showChild() must keep the
        // same number and order.
        m_table = new QTableWidget(0, 6, this);
        m_table->setObjectName(QStringLiteral("TPostepy"));
        m_table->setAccessibleName(QStringLiteral("Tabela postępów"));
        m_table->setHorizontalHeaderLabels({QStringLiteral("Ćwiczenie"), QStringLiteral("Poziom"),
                                            QStringLiteral("Odpowiedzi"), QStringLiteral("Dobrze za 1. razem"),
                                            QStringLiteral("Gwiazdki"), QStringLiteral("Ostatnio")});
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->verticalHeader()->hide();
        m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        m_table->horizontalHeader()->setStretchLastSection(true);

        m_dayChart = new QChartView(this);
        m_dayChart->setObjectName(QStringLiteral("WykresDni"));
        m_dayChart->setRenderHint(QPainter::Antialiasing);
        m_mistakeChart = new QChartView(this);
        m_mistakeChart->setObjectName(QStringLiteral("WykresBledow"));
        m_mistakeChart->setRenderHint(QPainter::Antialiasing);
        // One under the other, each the window's width: the days' dates and
        // the mistakes' names beside their bars are written whole.
        auto* charts = new QVBoxLayout;
        charts->addWidget(m_dayChart, 1);
        charts->addWidget(m_mistakeChart, 1);

        m_explanations = new QLabel(this);
        m_explanations->setObjectName(QStringLiteral("LObjasnienia"));
        m_explanations->setAccessibleName(QStringLiteral("Objaśnienia błędów"));
        m_explanations->setWordWrap(true);
        m_explanations->setTextFormat(Qt::PlainText);

        auto* nextRow = new QHBoxLayout;
        m_next = new QLabel(this);
        m_next->setObjectName(QStringLiteral("LDalej"));
        m_next->setAccessibleName(QStringLiteral("Co ćwiczyć dalej"));
        m_practise = new QPushButton(QStringLiteral("Ćwicz teraz"), this);
        m_practise->setObjectName(QStringLiteral("BCwicz"));
        m_practise->setAccessibleName(QStringLiteral("Ćwicz teraz"));
        auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
        close->setObjectName(QStringLiteral("BZamknij"));
        close->setAccessibleName(QStringLiteral("Zamknij"));
        nextRow->addWidget(m_next, 1);
        nextRow->addWidget(m_practise);
        nextRow->addWidget(close);

        // The table, the charts and the explanations scroll when the screen
        // is too small for them whole; the child's name and the row with
        // "Co ćwiczyć dalej" and "Zamknij" always stand in the window.
        auto* content = new QWidget;
        auto* contentLayout = new QVBoxLayout(content);
        contentLayout->setContentsMargins(0, 0, 0, 0);
        contentLayout->addWidget(m_table, 2);
        contentLayout->addLayout(charts, 3);
        contentLayout->addWidget(m_explanations);
        // Seven lines at one and a half times the line spacing: at 16 pixels that is 168. These
        // minimum heights are what makes the area scroll, since a resizable content widget is
        // otherwise fitted to the view.
        m_table->setMinimumHeight(7 * m_table->fontMetrics().lineSpacing() * 3 / 2);
        m_dayChart->setMinimumHeight(260);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("PostepyPrzewijanie"));
        scroll->setWidget(content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addWidget(scroll, 1);
        layout->addLayout(nextRow);

        connect(close, &QPushButton::clicked, this, &QDialog::close);
        connect(m_practise, &QPushButton::clicked, this, [this] {
            if (m_input.practise)
                m_input.practise(m_child->currentData().toLongLong());
        });
        connect(m_child, &QComboBox::currentIndexChanged, this,
                [this] { showChild(m_child->currentData().toLongLong()); });
        // findData() gives -1 for an id that is not in the list, and the first child is then
        // taken.
        const int at = m_child->findData(m_input.current);
        m_child->setCurrentIndex(at >= 0 ? at : 0);
        // Adding the first item already made it current, so choosing index 0 changes nothing and
        // sends no signal; the first drawing needs this call. With no children the table stays
        // empty.
        if (m_child->count() > 0)
            showChild(m_child->currentData().toLongLong());
    }

private:
    // The data is fetched anew each time a child is chosen, and all parts are drawn from that one
    // copy, so they agree with each other.
    void showChild(qint64 child)
    {
        const ChildView v = m_input.view ? m_input.view(child) : ChildView{};
        m_table->setRowCount(static_cast<int>(v.levels.size()));
        for (int r = 0; r < v.levels.size(); ++r) {
            const LevelRow& l = v.levels[r];
            const QStringList cells{l.exercise, QString::number(l.level), QString::number(l.answers),
                                    l.share,    QString::number(l.stars), l.last};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c > 0)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // setItem() takes ownership and deletes the item it replaces, so rows can be
                // refilled in place.
                m_table->setItem(r, c, item);
            }
        }
        m_table->setAccessibleDescription(QStringLiteral("Postępy: %1, wierszy: %2").arg(v.name).arg(v.levels.size()));
        showDays(v);
        showMistakes(v);
        m_next->setText(v.next.isEmpty() ? QStringLiteral("Co ćwiczyć dalej: wszystko opanowane.")
                                         : QStringLiteral("Co ćwiczyć dalej: %1").arg(v.next));
        m_next->setAccessibleDescription(m_next->text());
        // An empty suggestion means there is no exercise to open, so the button would have nothing
        // to do.
        m_practise->setEnabled(!v.next.isEmpty());
    }

    void showDays(const ChildView& v)
    {
        auto* chart = new QChart;
        chart->setTitle(QStringLiteral("Dobrze za 1. razem, dzień po dniu"));
        chart->legend()->hide();
        auto* line = new QLineSeries(chart);
        // The same points as dots: a line through a single day has no length and would not be
        // seen.
        auto* points = new QScatterSeries(chart);
        points->setMarkerSize(8);
        QStringList described;
        for (const DayPoint& d : v.days) {
            // QDateTimeAxis counts in milliseconds since the epoch. Taking the start of the day
            // both here and in setRange() below puts today's point exactly on the right edge.
            const qreal x = static_cast<qreal>(d.day.startOfDay().toMSecsSinceEpoch());
            // The share runs from 0 to 1 and the axis from 0 to 100: 0.75 is drawn at 75.
            line->append(x, d.share * 100);
            points->append(x, d.share * 100);
            described
                << QStringLiteral("%1: %2 %").arg(d.day.toString(QStringLiteral("dd.MM"))).arg(qRound(d.share * 100));
        }
        chart->addSeries(line);
        chart->addSeries(points);
        auto* x = new QDateTimeAxis(chart);
        x->setFormat(QStringLiteral("dd.MM"));
        x->setRange(v.firstDay.startOfDay(), v.today.startOfDay());
        auto* y = new QValueAxis(chart);
        y->setRange(0, 100);
        // A printf format, so the doubled sign prints one: "50 %".
        y->setLabelFormat(QStringLiteral("%d %%"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // Attaching works only for series and axes the chart already has, so addSeries() and
        // addAxis() come first. Both series share the axes, or the dots would leave the line.
        for (auto* s : {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(points)}) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
        replace(m_dayChart, chart);
        m_dayChart->setAccessibleName(QStringLiteral("Wykres: dobrze za pierwszym razem, dzień po dniu"));
        m_dayChart->setAccessibleDescription(described.isEmpty() ? QStringLiteral("Brak odpowiedzi w tych tygodniach.")
                                                                 : described.join(QStringLiteral("; ")));
    }

    // Walks the mistakes twice, backwards for the bars and forwards for the texts, so that both
    // read from the same kind at the top.
    void showMistakes(const ChildView& v)
    {
        auto* chart = new QChart;
        chart->setTitle(QStringLiteral("Rodzaje błędów"));
        chart->legend()->hide();
        auto* set = new QBarSet(QStringLiteral("Błędy"));
        QStringList names, described, explained;
        // Starts at 1 so that the axis has a length when there are no mistakes.
        int most = 1;
        // Lying bars, their names whole beside them; the most telling kind
        // on top (a category axis counts from the bottom).
        for (qsizetype i = v.mistakes.size() - 1; i >= 0; --i) {
            // Counts and names must be added in step, as a bar finds its name by position.
            // Mistakes A 5, B 2 go in as 2, 5 and B, A, which puts A on top.
            const MistakeBar& m = v.mistakes[i];
            *set << m.count;
            names << m.name;
            most = std::max(most, m.count);
        }
        for (const MistakeBar& m : v.mistakes) {
            described << QStringLiteral("%1: %2").arg(m.name).arg(m.count);
            // A kind without an explanation keeps its bar and is left out of the text below the
            // charts.
            if (!m.explanation.isEmpty())
                explained << QStringLiteral("%1 – %2").arg(m.name, m.explanation);
        }
        // Room for each kind's name in the height of its bar.
        m_mistakeChart->setMinimumHeight(std::max(260, 28 * static_cast<int>(v.mistakes.size()) + 110));
        auto* series = new QHorizontalBarSeries(chart);
        // The series owns the bar set from here on, and the chart owns the series once it is
        // added.
        series->append(set);
        series->setLabelsVisible(true);
        chart->addSeries(series);
        auto* kinds = new QBarCategoryAxis(chart);
        kinds->append(names);
        auto* counts = new QValueAxis(chart);
        counts->setRange(0, most);
        counts->applyNiceNumbers();  // whole numbers on the ticks
        counts->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(kinds, Qt::AlignLeft);
        chart->addAxis(counts, Qt::AlignBottom);
        series->attachAxis(kinds);
        series->attachAxis(counts);
        replace(m_mistakeChart, chart);
        m_mistakeChart->setAccessibleName(QStringLiteral("Wykres: rodzaje błędów"));
        m_mistakeChart->setAccessibleDescription(described.isEmpty() ? QStringLiteral("Bez błędów.")
                                                                     : described.join(QStringLiteral("; ")));
        m_explanations->setText(explained.join(QLatin1Char('\n')));
        m_explanations->setAccessibleDescription(m_explanations->text());
    }

    // setChart() lets go of the former chart without deleting it, so it is fetched first and
    // deleted after the swap, with its series and axes. The first call removes the empty chart a
    // new view starts with.
    static void replace(QChartView* view, QChart* chart)
    {
        QChart* old = view->chart();
        view->setChart(chart);
        delete old;
    }

    // A copy, since the caller's input may be gone by the time a button or the child list calls
    // back.
    WindowInput m_input;
    QComboBox* m_child = nullptr;
    QTableWidget* m_table = nullptr;
    QChartView* m_dayChart = nullptr;
    QChartView* m_mistakeChart = nullptr;
    QLabel* m_explanations = nullptr;
    QLabel* m_next = nullptr;
    QPushButton* m_practise = nullptr;
};

}  // namespace

}  // namespace tikotak::view

// C linkage keeps the name unmangled: it must equal makeWindowSymbol, by which
// openProgressWindow() looks it up.
extern "C" Q_DECL_EXPORT QDialog* tikotak_progress_window(const tikotak::view::WindowInput& input, QWidget* parent)
{
    // The window comes back hidden; the caller shows it.
    return new tikotak::view::ProgressWindow(input, parent);
}
