#pragma once

class GridBoard;
class QuizValue;

/// Puts the selected item into cell `index`: the delete item (or no selection yet)
/// empties the cell, codes 1 to 22 load the item's bitmap from the program folder anew,
/// and any other value changes nothing. A bitmap that cannot be loaded leaves the cell
/// empty and is reported once per file for the whole run.
void PlaceItem(GridBoard &board, const QuizValue &selectedItem, int index);

/// Forgets which bitmap files were reported, so they are reported again.
void forgetReportedBitmaps();
