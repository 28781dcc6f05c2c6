#include "StructureMatch.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/vf2_sub_graph_iso.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Vertices carry an element number, edges a bond order.
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, int, int>;

Graph graphOf(const Molecule &molecule, std::map<std::string, int> &elementNumbers)
{
    Graph graph(molecule.elements.size());
    for (std::size_t i = 0; i < molecule.elements.size(); ++i)
        graph[i] =
            elementNumbers.emplace(molecule.elements[i], int(elementNumbers.size())).first->second;
    for (const MoleculeBond &bond : molecule.bonds)
        boost::add_edge(std::size_t(bond.first), std::size_t(bond.second), bond.order, graph);
    return graph;
}

bool ordersMatch(int a, int b)
{
    if (a == AromaticBond)
        std::swap(a, b);
    return a == b || (b == AromaticBond && (a == 1 || a == 2));
}

// What each atom looks like from where it stands: its element and its neighbours'
// elements. Molecules whose atoms differ in this are never the same, and telling so
// first spares the search its worst cases, where many like atoms could be paired.
std::vector<std::tuple<std::string, std::vector<std::string>>> atomViews(const Molecule &m)
{
    std::vector<std::vector<std::string>> neighbours(m.elements.size());
    for (const MoleculeBond &bond : m.bonds) {
        neighbours[std::size_t(bond.first)].push_back(m.elements[std::size_t(bond.second)]);
        neighbours[std::size_t(bond.second)].push_back(m.elements[std::size_t(bond.first)]);
    }
    std::vector<std::tuple<std::string, std::vector<std::string>>> views;
    for (std::size_t i = 0; i < m.elements.size(); ++i) {
        std::sort(neighbours[i].begin(), neighbours[i].end());
        views.emplace_back(m.elements[i], std::move(neighbours[i]));
    }
    std::sort(views.begin(), views.end());
    return views;
}

struct StopAtFirst
{
    template <typename Map1To2, typename Map2To1>
    bool operator()(const Map1To2 &, const Map2To1 &) const
    {
        return false;
    }
};

} // namespace

bool sameStructure(const Molecule &a, const Molecule &b)
{
    if (a.elements.size() != b.elements.size() || a.bonds.size() != b.bonds.size())
        return false;
    if (atomViews(a) != atomViews(b))
        return false;
    std::map<std::string, int> elementNumbers;
    const Graph first = graphOf(a, elementNumbers);
    const Graph second = graphOf(b, elementNumbers);
    const auto sameElement = [&](Graph::vertex_descriptor u, Graph::vertex_descriptor v) {
        return first[u] == second[v];
    };
    const auto sameOrder = [&](Graph::edge_descriptor e, Graph::edge_descriptor f) {
        return ordersMatch(first[e], second[f]);
    };
    return boost::vf2_graph_iso(
        first, second, StopAtFirst(), boost::vertex_order_by_mult(first),
        boost::edges_equivalent(sameOrder).vertices_equivalent(sameElement));
}
