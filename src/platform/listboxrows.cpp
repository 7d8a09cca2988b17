#include "platform/listboxrows.h"

#include <wx/listbox.h>

#include <gtk/gtk.h>

int qmListBoxHeightForAllRows(wxListBox* list)
{
    GtkTreeView* tree = list ? GTK_TREE_VIEW(list->m_treeview) : nullptr;
    GtkTreeModel* model = tree ? gtk_tree_view_get_model(tree) : nullptr;
    GtkTreeViewColumn* column = tree ? gtk_tree_view_get_column(tree, 0) : nullptr;
    if (!model || !column)
        return 0;
    gint separator = 0;
    gtk_widget_style_get(GTK_WIDGET(tree), "vertical-separator", &separator, nullptr);
    // A row is as high as its tallest cell plus the separator, as the tree view lays it out.
    int rows = 0;
    GtkTreeIter iter;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more; more = gtk_tree_model_iter_next(model, &iter))
    {
        gtk_tree_view_column_cell_set_cell_data(column, model, &iter, FALSE, FALSE);
        gint height = 0;
        gtk_tree_view_column_cell_get_size(column, nullptr, nullptr, nullptr, nullptr, &height);
        rows += height + separator;
    }
    // The frame the list box draws around its rows, and a little room so the last row's focus line is
    // not cut.
    GtkWidget* outer = list->GetHandle();
    GtkStyleContext* style = gtk_widget_get_style_context(outer);
    GtkBorder border{};
    GtkBorder padding{};
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
    const int frame = border.top + border.bottom + padding.top + padding.bottom + 4;
    return rows > 0 ? rows + frame : 0;
}
