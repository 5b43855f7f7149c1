#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/component.h"

// The cells that a panel makes while it is shown, one for each kept ring or toy. The panels' `FindItem` and
// `ClearAllItems` are its `Find` and `Clear`.
template <class Cell>
class CellSet {
public:
    // The arguments are those of the cell's Init, which may refuse them; a cell that refuses destroys itself.
    template <class... Args>
    void Add(const Template& sample, Node& container, Args&&... args) {
        // A copy comes out shown, so the cell is not shown here.
        Cell& cell = sample.Instantiate<Cell>(container);
        if (cell.Init(std::forward<Args>(args)...)) m_cells.emplace_back(cell);
    }

    Cell* Find(const std::string& dataID) const {
        const auto found = std::ranges::find_if(m_cells, [&](const auto& cell) { return cell->dataID() == dataID; });
        return found == m_cells.end() ? nullptr : found->get();
    }

    void Remove(const std::string& dataID) {
        Cell* cell = Find(dataID);
        // A ring or toy that got no cell (one left out as undrawable) has none to destroy: reading through it would
        // crash.
        if (!cell) return;
        cell->node().Destroy();
        std::erase_if(m_cells, [&](const auto& other) { return other.get() == cell; });
    }

    void Clear() {
        for (const Ref<Cell>& cell : std::exchange(m_cells, {})) {
            // A cell already destroyed with its list (as the scene closes under a shown panel) leaves an empty
            // reference: destroying it through that would throw.
            if (cell) cell->node().Destroy();
        }
    }

    Cell* first() const { return m_cells.empty() ? nullptr : m_cells.front().get(); }
    bool empty() const { return m_cells.empty(); }
    auto begin() const { return m_cells.begin(); }
    auto end() const { return m_cells.end(); }

private:
    std::vector<Ref<Cell>> m_cells;
};
