// The exact odds of every set size against a table computed apart from the
// program, and the balance of a searched set: its stakes, wins and expectation.

#include "ModelSupport.h"
#include "winnings/model/Odds.h"
#include "winnings/model/WinLines.h"

#include <QtTest>

using namespace ts;

using Draws = QList<quint64>;
Q_DECLARE_METATYPE(Draws)

class OddsTest : public QObject {
    Q_OBJECT

private slots:
    // For each size, the draws of every hit count (from the size down to 0),
    // the draws that win a prize, the stakes paid back over all the draws,
    // and the texts of the chance of a prize and of the return, as counted
    // with exact fractions.
    void oddsOfEverySize_data()
    {
        QTest::addColumn<int>("played");
        QTest::addColumn<Draws>("draws");
        QTest::addColumn<quint64>("prizeDraws");
        QTest::addColumn<quint64>("returned");
        QTest::addColumn<QString>("prizeChance");
        QTest::addColumn<QString>("expectedReturn");
        QTest::newRow("1") << 1 << Draws{Q_UINT64_C(883829035553043580), Q_UINT64_C(2651487106659130740)}
                           << Q_UINT64_C(883829035553043580) << Q_UINT64_C(1767658071106087160)
                           << QStringLiteral("1 : 4,0") << QStringLiteral("50,0%");
        QTest::newRow("2") << 2
                           << Draws{Q_UINT64_C(212566476905162380), Q_UINT64_C(1342525117295762400),
                                    Q_UINT64_C(1980224548011249540)}
                           << Q_UINT64_C(212566476905162380) << Q_UINT64_C(1700531815241299040)
                           << QStringLiteral("1 : 17") << QStringLiteral("48,1%");
        QTest::newRow("3") << 3
                           << Draws{Q_UINT64_C(49053802362729780), Q_UINT64_C(490538023627297800),
                                    Q_UINT64_C(1523249652316345800), Q_UINT64_C(1472474663905800940)}
                           << Q_UINT64_C(539591825990027580) << Q_UINT64_C(1765936885058272080)
                           << QStringLiteral("1 : 6,6") << QStringLiteral("50,0%");
        QTest::newRow("4") << 4
                           << Draws{Q_UINT64_C(10830060261901380), Q_UINT64_C(152894968403313600),
                                    Q_UINT64_C(751733594649625200), Q_UINT64_C(1529843806655377600),
                                    Q_UINT64_C(1090013712241956540)}
                           << Q_UINT64_C(915458623314840180) << Q_UINT64_C(1796515878738934800)
                           << QStringLiteral("1 : 3,9") << QStringLiteral("50,8%");
        QTest::newRow("5") << 5 << Draws{Q_UINT64_C(2280012686716080),    Q_UINT64_C(42750237875926500),
                                         Q_UINT64_C(296736945256431000),  Q_UINT64_C(956152379159611000),
                                         Q_UINT64_C(1434228568739416500), Q_UINT64_C(803167998494073240)}
                           << Q_UINT64_C(341767195819073580) << Q_UINT64_C(1773380455888433400)
                           << QStringLiteral("1 : 10") << QStringLiteral("50,2%");
        QTest::newRow("6") << 6 << Draws{Q_UINT64_C(456002537343216),     Q_UINT64_C(10944060896237184),
                                         Q_UINT64_C(100890561387186540),  Q_UINT64_C(458953141996613280),
                                         Q_UINT64_C(1090013712241956540), Q_UINT64_C(1285068797590517184),
                                         Q_UINT64_C(588989865562320376)}
                           << Q_UINT64_C(571243766817380220) << Q_UINT64_C(1792760563725520080)
                           << QStringLiteral("1 : 6,2") << QStringLiteral("50,7%");
        QTest::newRow("7") << 7 << Draws{Q_UINT64_C(86270750308176),      Q_UINT64_C(2588122509245280),
                                         Q_UINT64_C(30539845609094304),   Q_UINT64_C(184511567221611420),
                                         Q_UINT64_C(618656431272461820),  Q_UINT64_C(1154825338375262064),
                                         Q_UINT64_C(1114305151063849360), Q_UINT64_C(429803415410341896)}
                           << Q_UINT64_C(836382237362721000) << Q_UINT64_C(1767567148501595700)
                           << QStringLiteral("1 : 4,2") << QStringLiteral("50,0%");
        QTest::newRow("8") << 8 << Draws{Q_UINT64_C(15363284301456),      Q_UINT64_C(567259728053760),
                                         Q_UINT64_C(8367080988792960),    Q_UINT64_C(64705426313332224),
                                         Q_UINT64_C(288141351551557560),  Q_UINT64_C(759337208794692864),
                                         Q_UINT64_C(1160098513436336320), Q_UINT64_C(942034883091160320),
                                         Q_UINT64_C(312049055023946856)}
                           << Q_UINT64_C(361796481866037960) << Q_UINT64_C(1798160157330914160)
                           << QStringLiteral("1 : 9,8") << QStringLiteral("50,9%");
        QTest::newRow("9") << 9 << Draws{Q_UINT64_C(2560547383576),      Q_UINT64_C(115224632260920),
                                         Q_UINT64_C(2091770247198240),   Q_UINT64_C(20220445722916320),
                                         Q_UINT64_C(115256540620623024), Q_UINT64_C(403397892172180584),
                                         Q_UINT64_C(870073885077252240), Q_UINT64_C(1118666423670752880),
                                         Q_UINT64_C(780122637559867140), Q_UINT64_C(225368761961739396)}
                           << Q_UINT64_C(541084433942562664) << Q_UINT64_C(1759276275659479080)
                           << QStringLiteral("1 : 6,5") << QStringLiteral("49,8%");
        QTest::newRow("10") << 10 << Draws{Q_UINT64_C(396704524216),        Q_UINT64_C(21638428593600),
                                           Q_UINT64_C(478750232633400),     Q_UINT64_C(5695900203638400),
                                           Q_UINT64_C(40583288950923600),   Q_UINT64_C(181813134500137728),
                                           Q_UINT64_C(520818874870186200),  Q_UINT64_C(945351907327396800),
                                           Q_UINT64_C(1043826064340667300), Q_UINT64_C(634841582990815200),
                                           Q_UINT64_C(161884603662657876)}
                            << Q_UINT64_C(749411983890637144) << Q_UINT64_C(1798995547704975256)
                            << QStringLiteral("1 : 4,7") << QStringLiteral("50,9%");
    }
    void oddsOfEverySize()
    {
        QFETCH(int, played);
        QFETCH(Draws, draws);
        QFETCH(quint64, prizeDraws);
        QFETCH(quint64, returned);
        QFETCH(QString, prizeChance);
        QFETCH(QString, expectedReturn);
        const PrizeTable prizes;
        const SetOdds odds = oddsFor(played, prizes);
        QCOMPARE(odds.played, played);
        QCOMPARE(odds.rows.size(), played + 1);

        quint64 all = 0;
        double sum = 0;
        for (int i = 0; i < odds.rows.size(); ++i) {
            const HitChance &row = odds.rows.at(i);
            QCOMPARE(row.hits, played - i);
            QCOMPARE(row.draws, draws.at(i));
            QCOMPARE(row.prize, prizes.prizeFor(played, row.hits));
            all += row.draws;
            sum += row.probability;
        }
        QCOMPARE(all, Odds::allDraws());
        QVERIFY2(qAbs(sum - 1) < 1e-12, qPrintable(QString::number(sum - 1)));

        QCOMPARE(odds.prizeDraws, prizeDraws);
        QCOMPARE(odds.returnedStakes, returned);
        QCOMPARE(oneInText(odds.prizeDraws, Odds::allDraws()), prizeChance);
        QCOMPARE(decimalText(100 * odds.expectedReturn(), 1) + "%", expectedReturn);
        QVERIFY(odds.expectedReturn() > 0.48 && odds.expectedReturn() < 0.51);
        if (played == 1)
            QCOMPARE(odds.expectedReturn(), 0.5);
    }

    // The counts come from sums alone: C(80, 20) and its neighbours exact, nothing outside.
    void binomials()
    {
        QCOMPARE(Odds::allDraws(), Q_UINT64_C(3535316142212174320));
        QCOMPARE(Odds::binomial(80, 19), Q_UINT64_C(1159120046626942400));
        QCOMPARE(Odds::binomial(60, 20), Q_UINT64_C(4191844505805495));
        QCOMPARE(Odds::binomial(0, 0), Q_UINT64_C(1));
        QCOMPARE(Odds::binomial(10, 11), Q_UINT64_C(0));
        QCOMPARE(Odds::binomial(81, 1), Q_UINT64_C(0));
        QCOMPARE(Odds::drawsWithHits(10, 11), Q_UINT64_C(0));
        QVERIFY(oddsFor(0, PrizeTable()).rows.isEmpty());
        QVERIFY(oddsFor(11, PrizeTable()).rows.isEmpty());
    }

    void texts_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("want");
        QTest::newRow("one in four") << oneInText(1, 4) << "1 : 4,0";
        QTest::newRow("below 10: one decimal") << oneInText(3, 29) << "1 : 9,7";
        QTest::newRow("from 10: whole") << oneInText(10, 103) << "1 : 10";
        QTest::newRow("half to even") << oneInText(2, 21) << "1 : 10";
        QTest::newRow("grouped by thousands")
            << oneInText(Odds::drawsWithHits(10, 10), Odds::allDraws()) << "1 : 8 911 711";
        QTest::newRow("no chance") << oneInText(0, 4) << "";
        QTest::newRow("a quarter") << percentText(0.25) << "25,00%";
        QTest::newRow("below 1%: three digits") << percentText(0.001611143) << "0,161%";
        QTest::newRow("10 of 10") << percentText(double(Odds::drawsWithHits(10, 10))
                                                 / double(Odds::allDraws()))
                                  << "0,0000112%";
        QTest::newRow("a million") << decimalText(1234567.25, 1) << "1 234 567,2";
    }
    void texts()
    {
        QFETCH(QString, got);
        QFETCH(QString, want);
        QCOMPARE(got, want);
    }

    // S draws gone through, W won: the balance with its sign, the expectation
    // rounded half to even, and the mark of a search that was stopped.
    void balanceLines_data()
    {
        QTest::addColumn<qint64>("stakes");
        QTest::addColumn<qint64>("wins");
        QTest::addColumn<double>("expectedReturn");
        QTest::addColumn<bool>("interrupted");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("expected");
        const double ten = 1798995547704975256.0 / 3535316142212174320.0;
        QTest::newRow("a loss") << qint64(5000) << qint64(2300) << ten << false
                                << "Stawki: 5 000x  Wygrane: 2 300x  Bilans: −2 700x"
                                << "Średnio oczekiwane: 2 544x";
        QTest::newRow("a gain") << qint64(3) << qint64(8) << 38.0 / 79 << false
                                << "Stawki: 3x  Wygrane: 8x  Bilans: +5x"
                                << "Średnio oczekiwane: 1x";
        QTest::newRow("even") << qint64(1) << qint64(1) << 0.5 << false
                              << "Stawki: 1x  Wygrane: 1x  Bilans: 0x"
                              << "Średnio oczekiwane: 0x";
        QTest::newRow("half to even")
            << qint64(3) << qint64(0) << 0.5 << false << "Stawki: 3x  Wygrane: 0x  Bilans: −3x"
            << "Średnio oczekiwane: 2x";
        QTest::newRow("stopped") << qint64(256) << qint64(2048) << 38.0 / 79 << true
                                 << "Stawki: 256x  Wygrane: 2 048x  Bilans: +1 792x (przerwano)"
                                 << "Średnio oczekiwane: 123x";
    }
    void balanceLines()
    {
        QFETCH(qint64, stakes);
        QFETCH(qint64, wins);
        QFETCH(double, expectedReturn);
        QFETCH(bool, interrupted);
        QFETCH(QString, balance);
        QFETCH(QString, expected);
        WinSearchOutcome found;
        found.draws = stakes;
        found.total = wins;
        found.interrupted = interrupted;
        const WinBalance b = balanceOf(found, expectedReturn);
        QCOMPARE(b.balance(), wins - stakes);
        QCOMPARE(balanceLine(b), balance);
        QCOMPARE(expectedLine(b), expected);
    }

    // The stakes are the draws the scope took, not the records of the list;
    // a stopped walk counts the draws it went through.
    void stakesAreTheDrawsGoneThrough_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<qint64>("draws");
        QTest::addColumn<qint64>("total");
        QTest::newRow("every draw") << int(DrawWindow::All) << -1 << qint64(6) << qint64(32);
        QTest::newRow("the span") << int(DrawWindow::Span) << -1 << qint64(3) << qint64(16);
        QTest::newRow("the last draw") << int(DrawWindow::LastOnly) << -1 << qint64(1) << qint64(8);
        QTest::newRow("stopped after two") << int(DrawWindow::All) << 2 << qint64(2) << qint64(16);
    }
    void stakesAreTheDrawsGoneThrough()
    {
        QFETCH(int, kind);
        QFETCH(int, stopAfter);
        QFETCH(qint64, draws);
        QFETCH(qint64, total);
        // Six draws a week apart; the pair 3 4 is drawn in four of them.
        QList<DrawResult> rs;
        const QDate first(2026, 11, 2);
        for (int i = 0; i < 6; ++i)
            rs.append(result(first.addDays(7 * i), i == 1 || i == 3 ? twenty(41) : twenty(1)));
        DrawWindow scope;
        scope.kind = DrawWindow::Kind(kind);
        scope.start = first.addDays(7 * 2);
        scope.end = first.addDays(7 * 4);
        int asked = 0;
        WinSearchHooks hooks;
        hooks.interrupted = [&] { return stopAfter >= 0 && asked++ >= stopAfter; };
        const WinSearchOutcome found =
            searchWins(rs, NumbersText::fromNumbers({3, 4}), 2, scope, PrizeTable(), hooks);
        QCOMPARE(found.draws, draws);
        QCOMPARE(found.total, total);
        QCOMPARE(found.interrupted, stopAfter >= 0);
    }
};

QTEST_APPLESS_MAIN(OddsTest)
#include "test_odds.moc"
