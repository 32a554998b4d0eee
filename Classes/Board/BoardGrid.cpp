/*
 * Stores the bubbles of the staggered grid and answers who touches whom, what hangs from the
 * ceiling and which cells a blast or ripple reaches. The searches walk the grid through
 * eachNeighbourCell and note visited cells in a Marks block, so a cell is handled once and the
 * walks end. Row parity runs through all of it: odd rows sit half a cell to the right, so the
 * column offsets to the rows above and below differ between even and odd rows.
 */
#include "Board/BoardGrid.h"

namespace board {

Point cellCentre(int row, int col, float ceilingY) {
    // Odd rows start half a cell, 30 units, further right. With the ceiling at 1000, cell (3, 2)
    // lies at x 80 + 120 = 200 and y 1000 - 162 = 838.
    const float base = row % 2 == 0 ? 50.0f : 80.0f;
    return {base + kCellWidth * static_cast<float>(col), ceilingY - kRowHeight * static_cast<float>(row)};
}

// The slot count is taken from rows_, not from the argument, so a negative count gives an empty
// board; rows_ must stay declared before slots_ for this. Odd rows also get ten slots, which keeps
// the index at row * 10 + column.
Board::Board(int rows) : rows_(rows < 0 ? 0 : rows), slots_(static_cast<std::size_t>(rows_ * kColumns)) {}

Board Board::fromLetters(const std::vector<std::string>& rowTexts, int rows, float ceilingY) {
    Board b(rows);
    for (int r = 0; r < rows && r < static_cast<int>(rowTexts.size()); ++r) {
        const std::string& text = rowTexts[static_cast<std::size_t>(r)];
        // A short text leaves the rest of its row empty, and letters past the row's last column
        // are ignored.
        for (int c = 0; c < columnsInRow(r) && c < static_cast<int>(text.size()); ++c) {
            const BubbleKind k = bubbleKindForLetter(text[static_cast<std::size_t>(c)]);
            if (k != BubbleKindNone) b.place({r, c}, k, ceilingY);
        }
    }
    return b;
}

void Board::set(Cell c, BubbleKind kind, Point pos) {
    if (!inside(c)) return;
    Slot& s = slots_[static_cast<std::size_t>(c.row * kColumns + c.col)];
    s.kind = kind;
    s.pos = pos;
}

void Board::place(Cell c, BubbleKind kind, float ceilingY) { set(c, kind, cellCentre(c.row, c.col, ceilingY)); }

void Board::clearAll() {
    for (Slot& s : slots_) s = Slot();
}

int Board::count() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.kind != BubbleKindNone;
    return n;
}

int Board::lowestOccupiedRow() const {
    // Slots lie row by row, so the first bubble found from the back is in the lowest row: slot 37
    // is in row 3.
    for (std::size_t i = slots_.size(); i-- > 0;)
        if (slots_[i].kind != BubbleKindNone) return static_cast<int>(i) / kColumns;
    return -1;
}

std::string Board::rowLetters(int row) const {
    std::string text;
    for (int c = 0; c < columnsInRow(row); ++c) {
        const char letter = letterForBubbleKind(kind(row, c));
        text += letter ? letter : '-';
    }
    return text;
}

namespace {

// Calls f(cell) for each cell around `cell` inside a grid of `rows` rows, in the fixed neighbour
// order; no list is built, as the searches below run many times a frame.
template <class F> void eachNeighbourCell(int rows, Cell cell, F&& f) {
    const int r = cell.row, c = cell.col;
    auto add = [&](int nr, int nc) {
        if (cellInside(rows, nr, nc)) f(Cell{nr, nc});
    };
    // The order of the calls sets the order of the lists built from them. Cell (4, 3) gives (4,
    // 2), (3, 2), (5, 2), (4, 4), (3, 3), (5, 3). The column tests leave out cells past the walls,
    // and `add` drops rows outside the grid.
    if (r % 2 == 0) {
        if (c > 0) {
            add(r, c - 1);
            add(r - 1, c - 1);
            add(r + 1, c - 1);
        }
        if (c < 9) {
            add(r, c + 1);
            add(r - 1, c);
            add(r + 1, c);
        }
    } else {
        if (c > 0) {
            add(r, c - 1);
            add(r + 1, c);
        }
        add(r - 1, c + 1);
        add(r + 1, c + 1);
        if (c < 8) add(r, c + 1);
        add(r - 1, c);
        // The lower left cell comes second in other columns but last in column 0, so it is still
        // visited once.
        if (c == 0) add(r + 1, c);
    }
}

// One flag per cell of a board, in one block.
class Marks {
public:
    explicit Marks(int rows) : flags_(static_cast<std::size_t>(rows > 0 ? rows * kColumns : 0), 0) {}
    bool test(Cell c) const { return flags_[index(c)] != 0; }
    void set(Cell c) { flags_[index(c)] = 1; }

private:
    // There is no range check here, so test and set need a cell inside the grid.
    static std::size_t index(Cell c) { return static_cast<std::size_t>(c.row * kColumns + c.col); }
    std::vector<unsigned char> flags_;
};

// Goes depth first and marks a bubble before looking at its kind, since `kind` stays the same and
// a mismatch stays one. Wildcards join and pass the search on, still for the original kind. The
// recursion can go as deep as the group has bubbles.
void groupStep(const Board& board, Cell from, BubbleKind kind, Marks& marks, std::vector<Cell>& out) {
    eachNeighbourCell(board.rows(), from, [&](Cell n) {
        if (!board.occupied(n) || marks.test(n)) return;
        marks.set(n);
        const BubbleKind k = board.kind(n);
        if (k == kind || kindRules(k).wildcard) {
            out.push_back(n);
            groupStep(board, n, kind, marks, out);
        }
    });
}

// The marks of hangingCells, flat.
Marks hangingMarks(const Board& board, KindFilter holds) {
    Marks marks(board.rows());
    // A kind the filter refuses is not held and carries nothing either, so bubbles that hang only
    // through it count as loose. With no filter, all occupied cells count.
    auto counts = [&](Cell c) { return board.occupied(c) && (!holds || holds(board.kind(c))); };
    std::vector<Cell> pending;
    pending.reserve(static_cast<std::size_t>(board.rows() * kColumns));
    for (int c = 0; c < kColumns && board.rows() > 0; ++c) {
        if (counts({0, c})) {
            marks.set({0, c});
            pending.push_back({0, c});
        }
    }
    while (!pending.empty()) {
        const Cell cell = pending.back();
        pending.pop_back();
        eachNeighbourCell(board.rows(), cell, [&](Cell n) {
            if (!marks.test(n) && counts(n)) {
                // Marking on the way in, not on the way out, puts a cell on the stack at most
                // once, so the reserved space is enough.
                marks.set(n);
                pending.push_back(n);
            }
        });
    }
    return marks;
}

} // namespace

std::vector<Cell> neighbourCells(int rows, Cell cell) {
    std::vector<Cell> out;
    out.reserve(6);
    eachNeighbourCell(rows, cell, [&](Cell n) { out.push_back(n); });
    return out;
}

std::vector<Cell> neighbours(const Board& board, Cell cell) {
    std::vector<Cell> out;
    eachNeighbourCell(board.rows(), cell, [&](Cell n) {
        if (board.occupied(n)) out.push_back(n);
    });
    return out;
}

// The result is not checked against the grid: (4, 0) gives (3, -1), and row 0 gives row -1.
Cell upperLeft(Cell cell) { return {cell.row - 1, cell.row % 2 == 0 ? cell.col - 1 : cell.col}; }
Cell upperRight(Cell cell) { return {cell.row - 1, cell.row % 2 == 0 ? cell.col : cell.col + 1}; }

std::vector<Cell> sameKindGroup(const Board& board, Cell start, BubbleKind kind) {
    std::vector<Cell> out;
    if (!board.inside(start)) return out;
    Marks marks(board.rows());
    // An empty start is allowed and stays out of the list, so the group can be asked for around a
    // cell before a bubble of `kind` is there. An occupied start is listed whatever its own kind.
    if (board.occupied(start)) {
        out.push_back(start);
        marks.set(start);
    }
    groupStep(board, start, kind, marks, out);
    return out;
}

std::vector<Cell> sameKindGroup(const Board& board, Cell start) {
    return sameKindGroup(board, start, board.kind(start));
}

std::vector<std::vector<bool>> hangingCells(const Board& board, KindFilter holds) {
    const Marks marks = hangingMarks(board, holds);
    std::vector<std::vector<bool>> out(static_cast<std::size_t>(board.rows()), std::vector<bool>(kColumns, false));
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < columnsInRow(r); ++c) out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = marks.test({r, c});
    return out;
}

std::vector<Cell> connectedCells(const Board& board, Cell start) {
    std::vector<Cell> out;
    if (!board.occupied(start)) return out;
    Marks marks(board.rows());
    marks.set(start);
    out.push_back(start);
    // `out` is also the queue, so cells come in order of their distance from the start. The push
    // may move the vector's storage, which is harmless because eachNeighbourCell takes its cell by
    // value and the loop uses an index.
    for (std::size_t i = 0; i < out.size(); ++i)
        eachNeighbourCell(board.rows(), out[i], [&](Cell n) {
            if (board.occupied(n) && !marks.test(n)) {
                marks.set(n);
                out.push_back(n);
            }
        });
    return out;
}

// Cells come from the bottom row up and from left to right within a row.
std::vector<Cell> looseCells(const Board& board) {
    const Marks held = hangingMarks(board, nullptr);
    std::vector<Cell> out;
    for (int r = board.rows() - 1; r >= 0; --r)
        for (int c = 0; c < columnsInRow(r); ++c)
            if (board.occupied(r, c) && !held.test({r, c})) out.push_back({r, c});
    return out;
}

// Lists up to 19 cells, empty ones included: all within two steps, with the centre last. At a
// corner the grid cuts this down; centre (0, 0) on a board of three rows or more leaves 7.
std::vector<Cell> blastArea(int rows, Cell centre) {
    const int r = centre.row, c = centre.col;
    const bool odd = r % 2 != 0;
    struct Offset {
        int dr, dc;
    };
    // Odd centre first, even centre second, in the order of the list.
    static constexpr Offset kOdd[] = {{-1, 0}, {-1, 1}, {0, -1}, {0, 1},  {1, 0},  {1, 1},  {-2, -1},
                                      {-2, 0}, {-2, 1}, {2, -1}, {2, 0},  {2, 1},  {-1, -1}, {1, -1},
                                      {0, -2}, {-1, 2}, {0, 2},  {1, 2},  {0, 0}};
    static constexpr Offset kEven[] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 1},  {1, -1}, {1, 0},  {-2, -1},
                                       {-2, 0},  {-2, 1}, {2, -1}, {2, 0},  {2, 1},  {-1, -2}, {0, -2},
                                       {1, -2},  {0, 2},  {-1, 1}, {1, 1},  {0, 0}};
    std::vector<Cell> out;
    for (const Offset& o : odd ? kOdd : kEven)
        if (cellInside(rows, r + o.dr, c + o.dc)) out.push_back({r + o.dr, c + o.dc});
    return out;
}

std::vector<RippleCell> rippleCells(int rows, Cell centre) {
    const int r = centre.row, c = centre.col;
    const bool odd = r % 2 != 0;
    // Ring 1: upper left, upper right, left, right, lower left, lower right.
    const Cell ul = odd ? Cell{r - 1, c} : Cell{r - 1, c - 1};
    const Cell ur = odd ? Cell{r - 1, c + 1} : Cell{r - 1, c};
    const Cell l{r, c - 1}, rt{r, c + 1};
    const Cell ll = odd ? Cell{r + 1, c} : Cell{r + 1, c - 1};
    const Cell lr = odd ? Cell{r + 1, c + 1} : Cell{r + 1, c};
    // The last field of a ring 2 entry names the ring 1 cells it touches: two for (r - 2, c),
    // which lies between ul and ur, and one for (r - 2, c - 1).
    std::vector<RippleCell> all = {
        {ul, 240, 1, {}},
        {ur, 330, 1, {}},
        {l, 180, 1, {}},
        {rt, 360, 1, {}},
        {ll, 120, 1, {}},
        {lr, 60, 1, {}},
        {{r - 2, c - 1}, 240, 2, {ul}},
        {{r - 2, c}, 270, 2, {ul, ur}},
        {{r - 2, c + 1}, 330, 2, {ur}},
        {odd ? Cell{r - 1, c - 1} : Cell{r - 1, c - 2}, 210, 2, {ul, l}},
        {odd ? Cell{r - 1, c + 2} : Cell{r - 1, c + 1}, 345, 2, {ur, rt}},
        {{r, c - 2}, 180, 2, {l}},
        {{r, c + 2}, 360, 2, {rt}},
        {odd ? Cell{r + 1, c - 1} : Cell{r + 1, c - 2}, 150, 2, {l, ll}},
        {odd ? Cell{r + 1, c + 2} : Cell{r + 1, c + 1}, 30, 2, {rt, lr}},
        {{r + 2, c - 1}, 120, 2, {ll}},
        {{r + 2, c}, 90, 2, {ll, lr}},
        {{r + 2, c + 1}, 60, 2, {lr}},
    };
    std::vector<RippleCell> out;
    // The test covers the entry's own cell, not the cells it names. For centre (4, 0), cell (2, 0)
    // stays and still names (3, -1), so a reader of that list has to expect cells outside the
    // grid.
    for (RippleCell& rc : all)
        if (cellInside(rows, rc.cell.row, rc.cell.col)) out.push_back(std::move(rc));
    return out;
}

} // namespace board
