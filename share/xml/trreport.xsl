<?xml version="1.0" encoding="windows-1252" ?>
<!-- The parts of a statistics report, shared by the reports page (tr004s.xsl)
     and its print and HTML export (tr004p.xsl).

     A report document holds one part per statistic item with its rows
     (newest first), or, for one day, the one part "All Statistics Data".
     A chart's document (item type "chart") adds what the chart needs: the
     date axis in the header (first, last, days, tick offsets and dates),
     and per part its value axis (low, high, ticks), its least and greatest
     value, the least-squares line (slope and intercept per day from the
     first day, its change per week as text) and per row its day offset,
     plain value and 7-day moving average. The style sheet only scales
     these into one inline SVG picture per part, so the page needs nothing
     else to show, print or export. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- Size of a chart and of the plot inside it, in pixels. -->
  <xsl:variable name="tovi-chart-width" select="740"/>
  <xsl:variable name="tovi-chart-height" select="260"/>
  <xsl:variable name="tovi-plot-left" select="70"/>
  <xsl:variable name="tovi-plot-top" select="16"/>
  <xsl:variable name="tovi-plot-width" select="550"/>
  <xsl:variable name="tovi-plot-height" select="200"/>

  <!-- Rules of the report pages that the program's common style sheets do
       not have; carried with the page so that an export looks the same. -->
  <xsl:template name="tovi-report-style">
    <style type="text/css">
      table.reportgrid { border-collapse: collapse; margin: 2px 0 10px; }
      table.reportgrid th { text-align: left; padding: 2px 16px 2px 0; border-bottom: 1px solid #999; }
      table.reportgrid td { text-align: left; padding: 2px 16px 2px 0; border-bottom: 1px solid #ccc; }
      table.reportgrid td.value { text-align: right; }
      .reportnote { color: #5f6673; font-style: italic; padding: 4px 0; }
      .chart { margin: 4px 0 12px; page-break-inside: avoid; }
      .chart svg { max-width: 100%; height: auto; }
      .chartlegend { color: #5f6673; padding: 2px 0; }
      .chartlegend b { color: #23272e; }
    </style>
  </xsl:template>

  <!-- Every part of the report below its heading. -->
  <xsl:template name="tovi-report-parts">
    <xsl:choose>
      <xsl:when test="not(part)">
        <div class="reportnote">This report has no statistic items.</div>
      </xsl:when>
      <xsl:when test="@type = 'chart'">
        <xsl:for-each select="part">
          <div class="section"><xsl:value-of select="@name"/></div>
          <xsl:call-template name="tovi-chart"/>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <xsl:for-each select="part">
          <div class="section"><xsl:value-of select="@name"/></div>
          <xsl:call-template name="tovi-table"/>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The rows of a part as a table: date and value, or for one day the
       statistic and its value with the unit. -->
  <xsl:template name="tovi-table">
    <xsl:choose>
      <xsl:when test="not(data)">
        <div class="reportnote">No entries in this range.</div>
      </xsl:when>
      <xsl:otherwise>
        <table class="reportgrid">
          <tr>
            <th>
              <xsl:choose>
                <xsl:when test="@name = 'All Statistics Data'">Statistic</xsl:when>
                <xsl:otherwise>Date</xsl:otherwise>
              </xsl:choose>
            </th>
            <th>Value</th>
          </tr>
          <xsl:for-each select="data">
            <tr><td><xsl:value-of select="@date"/></td><td class="value"><xsl:value-of select="."/></td></tr>
          </xsl:for-each>
        </table>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Pixel positions of a day offset and of a value. -->
  <xsl:template name="tovi-x">
    <xsl:param name="offset"/>
    <xsl:param name="days"/>
    <xsl:value-of select="format-number($tovi-plot-left + $offset * $tovi-plot-width div $days, '0.0')"/>
  </xsl:template>
  <xsl:template name="tovi-y">
    <xsl:param name="value"/>
    <xsl:param name="low"/>
    <xsl:param name="high"/>
    <xsl:value-of select="format-number($tovi-plot-top + ($high - $value) * $tovi-plot-height div ($high - $low), '0.0')"/>
  </xsl:template>

  <!-- One part as a line chart: the points, their 7-day moving average and
       the trend line, on axes of dates and values. -->
  <xsl:template name="tovi-chart">
    <xsl:variable name="days" select="/item/header/@days"/>
    <xsl:variable name="low" select="number(@low)"/>
    <xsl:variable name="high" select="number(@high)"/>
    <xsl:variable name="bottom" select="$tovi-plot-top + $tovi-plot-height"/>
    <xsl:variable name="right" select="$tovi-plot-left + $tovi-plot-width"/>
    <xsl:choose>
      <xsl:when test="not(data) or not($high &gt; $low) or not($days &gt; 0)">
        <div class="reportnote">No entries in this range.</div>
      </xsl:when>
      <xsl:otherwise>
        <div class="chart">
          <svg class="linechart" width="{$tovi-chart-width}" height="{$tovi-chart-height}"
               viewBox="0 0 {$tovi-chart-width} {$tovi-chart-height}" font-family="sans-serif" font-size="11">
            <rect class="plot" x="{$tovi-plot-left}" y="{$tovi-plot-top}" width="{$tovi-plot-width}"
                  height="{$tovi-plot-height}" fill="#f7f9fd" stroke="none"/>
            <!-- Value axis: a grid line and its label per tick. -->
            <xsl:for-each select="tick">
              <xsl:variable name="y">
                <xsl:call-template name="tovi-y">
                  <xsl:with-param name="value" select="@value"/>
                  <xsl:with-param name="low" select="$low"/>
                  <xsl:with-param name="high" select="$high"/>
                </xsl:call-template>
              </xsl:variable>
              <line class="grid" x1="{$tovi-plot-left}" y1="{$y}" x2="{$right}" y2="{$y}" stroke="#e3e7ee"/>
              <text class="valuelabel" x="{$tovi-plot-left - 6}" y="{$y + 4}" text-anchor="end" fill="#5f6673">
                <xsl:value-of select="@text"/>
              </text>
            </xsl:for-each>
            <!-- Date axis: a mark and the date per tick of the header. -->
            <xsl:for-each select="/item/header/tick">
              <xsl:variable name="x">
                <xsl:call-template name="tovi-x">
                  <xsl:with-param name="offset" select="@offset"/>
                  <xsl:with-param name="days" select="$days"/>
                </xsl:call-template>
              </xsl:variable>
              <line class="datemark" x1="{$x}" y1="{$bottom}" x2="{$x}" y2="{$bottom + 5}" stroke="#5f6673"/>
              <text class="datelabel" x="{$x}" y="{$bottom + 18}" fill="#5f6673">
                <xsl:attribute name="text-anchor">
                  <xsl:choose>
                    <xsl:when test="position() = 1">start</xsl:when>
                    <xsl:when test="position() = last()">end</xsl:when>
                    <xsl:otherwise>middle</xsl:otherwise>
                  </xsl:choose>
                </xsl:attribute>
                <xsl:value-of select="@date"/>
              </text>
            </xsl:for-each>
            <line class="axis" x1="{$tovi-plot-left}" y1="{$bottom}" x2="{$right}" y2="{$bottom}" stroke="#5f6673"/>
            <line class="axis" x1="{$tovi-plot-left}" y1="{$tovi-plot-top}" x2="{$tovi-plot-left}" y2="{$bottom}"
                  stroke="#5f6673"/>
            <!-- The 7-day moving average, oldest to newest. -->
            <polyline class="average" fill="none" stroke="#ff6804" stroke-width="2">
              <xsl:attribute name="points">
                <xsl:for-each select="data">
                  <xsl:sort select="@offset" data-type="number"/>
                  <xsl:call-template name="tovi-x">
                    <xsl:with-param name="offset" select="@offset"/>
                    <xsl:with-param name="days" select="$days"/>
                  </xsl:call-template>
                  <xsl:text>,</xsl:text>
                  <xsl:call-template name="tovi-y">
                    <xsl:with-param name="value" select="@average"/>
                    <xsl:with-param name="low" select="$low"/>
                    <xsl:with-param name="high" select="$high"/>
                  </xsl:call-template>
                  <xsl:if test="position() != last()"><xsl:text> </xsl:text></xsl:if>
                </xsl:for-each>
              </xsl:attribute>
            </polyline>
            <!-- The trend line from the first to the last entry. -->
            <xsl:if test="@slope">
              <xsl:variable name="firstday" select="number(data[last()]/@offset)"/>
              <xsl:variable name="lastday" select="number(data[1]/@offset)"/>
              <xsl:variable name="x1">
                <xsl:call-template name="tovi-x">
                  <xsl:with-param name="offset" select="$firstday"/>
                  <xsl:with-param name="days" select="$days"/>
                </xsl:call-template>
              </xsl:variable>
              <xsl:variable name="x2">
                <xsl:call-template name="tovi-x">
                  <xsl:with-param name="offset" select="$lastday"/>
                  <xsl:with-param name="days" select="$days"/>
                </xsl:call-template>
              </xsl:variable>
              <xsl:variable name="y1">
                <xsl:call-template name="tovi-y">
                  <xsl:with-param name="value" select="@intercept + @slope * $firstday"/>
                  <xsl:with-param name="low" select="$low"/>
                  <xsl:with-param name="high" select="$high"/>
                </xsl:call-template>
              </xsl:variable>
              <xsl:variable name="y2">
                <xsl:call-template name="tovi-y">
                  <xsl:with-param name="value" select="@intercept + @slope * $lastday"/>
                  <xsl:with-param name="low" select="$low"/>
                  <xsl:with-param name="high" select="$high"/>
                </xsl:call-template>
              </xsl:variable>
              <line class="trend" x1="{$x1}" y1="{$y1}" x2="{$x2}" y2="{$y2}" stroke="#163a70" stroke-width="1.5"
                    stroke-dasharray="6,4"/>
              <!-- Beside the line's end, right of the plot, clear of the entries. -->
              <text class="trendlabel" x="{$right + 6}" y="{$y2 + 4}" text-anchor="start" fill="#163a70"
                    font-weight="bold">
                <xsl:value-of select="concat(@weektext, ' per week')"/>
              </text>
            </xsl:if>
            <!-- The entries. -->
            <xsl:for-each select="data">
              <circle class="point" r="3" fill="#316ac5">
                <xsl:attribute name="cx">
                  <xsl:call-template name="tovi-x">
                    <xsl:with-param name="offset" select="@offset"/>
                    <xsl:with-param name="days" select="$days"/>
                  </xsl:call-template>
                </xsl:attribute>
                <xsl:attribute name="cy">
                  <xsl:call-template name="tovi-y">
                    <xsl:with-param name="value" select="@value"/>
                    <xsl:with-param name="low" select="$low"/>
                    <xsl:with-param name="high" select="$high"/>
                  </xsl:call-template>
                </xsl:attribute>
                <title><xsl:value-of select="concat(@date, ': ', .)"/></title>
              </circle>
            </xsl:for-each>
          </svg>
          <div class="chartlegend">
            <span style="color:#316ac5">&#9679;</span> entries (<xsl:value-of select="@count"/>),
            lowest <b><xsl:value-of select="data[@value = current()/@min][1]"/></b>,
            highest <b><xsl:value-of select="data[@value = current()/@max][1]"/></b>
            &#160; <span style="color:#ff6804">&#9644;</span> 7-day average
            <xsl:if test="@slope">
              &#160; <span style="color:#163a70">&#9476;</span> trend:
              <b class="trendchange"><xsl:value-of select="concat(@weektext, ' per week')"/></b>
            </xsl:if>
          </div>
        </div>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
