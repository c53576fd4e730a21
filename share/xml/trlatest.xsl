<?xml version="1.0" encoding="windows-1252" ?>
<!-- The latest statistics documents of the home page (body statistics: one
     part of rows; exercise statistics: one part of sets of rows), shared by
     the panels (tr006s.xsl, tr005s.xsl) and their print and HTML export
     (tr006p.xsl, tr005p.xsl). A row is the newest entry of a statistic:
     its name, the day it was entered and its value with the unit. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template name="tovi-latest-style">
    <style type="text/css">
      table.latestgrid { border-collapse: collapse; margin: 2px 0 10px; width: 100%; }
      table.latestgrid th { text-align: left; padding: 2px 12px 2px 0; border-bottom: 1px solid #999; }
      table.latestgrid td { text-align: left; padding: 2px 12px 2px 0; border-bottom: 1px solid #e0e0e0; }
      table.latestgrid td.value { text-align: right; white-space: nowrap; }
      table.latestgrid td.date { color: #5f6673; white-space: nowrap; }
      .latestset { font-weight: bold; color: #316ac5; padding: 6px 0 2px; }
      .latestnote { color: #5f6673; font-style: italic; padding: 4px 0; }
    </style>
  </xsl:template>

  <!-- The rows of the node's data elements. -->
  <xsl:template name="tovi-latest-rows">
    <table class="latestgrid">
      <tr><th>Statistic</th><th>Date</th><th class="value">Value</th></tr>
      <xsl:for-each select="data">
        <tr>
          <td><xsl:value-of select="@name"/></td>
          <td class="date"><xsl:value-of select="@date"/></td>
          <td class="value"><xsl:value-of select="."/><xsl:if test="string(@unit)">&#160;<xsl:value-of select="@unit"/></xsl:if></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- Every part: its rows, or its sets each with a heading and rows. -->
  <xsl:template name="tovi-latest-parts">
    <xsl:for-each select="part">
      <xsl:choose>
        <xsl:when test="set">
          <xsl:for-each select="set">
            <div class="latestset"><xsl:value-of select="@name"/></div>
            <xsl:call-template name="tovi-latest-rows"/>
          </xsl:for-each>
        </xsl:when>
        <xsl:when test="data">
          <xsl:call-template name="tovi-latest-rows"/>
        </xsl:when>
        <xsl:otherwise>
          <div class="latestnote">No entries in this range.</div>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
